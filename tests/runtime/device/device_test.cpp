/*
 * Covers the start of the device layer: command-line options are parsed, combined with environment
 * and configuration into a data folder and device facts, and then used to run the services over
 * that folder. Environment lookups go through a function argument, so most cases here pass a map
 * instead of depending on the machine's real variables. DeviceServices registers itself as current
 * and writes stores when it is destroyed, so its scope matters in these tests.
 */
#include "runtime/device/device.hpp"

#include <gtest/gtest.h>

#include <map>

#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/device/secrets.hpp"
#include "temp_dir.hpp"

namespace rt {
namespace {

// Returns a stand-alone getenv replacement that owns its map. The pointers it gives out point into
// that map, so they are valid only while the closure holding it lives. An unset name gives null,
// as getenv does.
DeviceFacts::Getenv envOf(std::map<std::string, std::string> vars) {
  return [vars = std::move(vars)](const char* name) -> const char* {
    auto it = vars.find(name);
    return it == vars.end() ? nullptr : it->second.c_str();
  };
}

TEST(DeviceArgs, TakesItsOptionsAndLeavesTheRest) {
  log::setQuiet(true);
  // Values are accepted both after a space and after an equals sign. What is not a known option
  // goes to rest in its original order, for another parser to take.
  auto a = DeviceArgs::parse(
      {"--headless", "--data-dir", "/tmp/d", "--lang=de", "x", "--config", "c.json"});
  EXPECT_EQ(a.dataDir, "/tmp/d");
  EXPECT_EQ(a.language, "de");
  EXPECT_EQ(a.configPath, "c.json");
  EXPECT_EQ(a.rest, (std::vector<std::string>{"--headless", "x"}));
  auto b = DeviceArgs::parse({"--lang"});
  // An option at the end with no value stays unset and is reported as an error.
  EXPECT_FALSE(b.language.has_value());
  EXPECT_EQ(b.errors.size(), 1u);
  const char* argv[] = {"sugarfrost", "--data-dir=/d"};
  EXPECT_EQ(DeviceArgs::parse(2, argv).dataDir, "/d");
  log::setQuiet(false);
}

TEST(DeviceServices, TheDataFolderComesFromArgsThenEnvironmentThenConfiguration) {
  Config c;
  DeviceArgs none;
  DeviceArgs withDir;
  withDir.dataDir = "/from/args";
  const auto env = envOf({{"SUGARFROST_DATA_DIR", "/from/env"}});
  // The configuration cases need an empty environment, since a variable set there would win over
  // c.dataDir.
  const auto noEnv = envOf({});
  EXPECT_EQ(DeviceServices::resolveDataDir(withDir, c, env), "/from/args");
  EXPECT_EQ(DeviceServices::resolveDataDir(none, c, env), "/from/env");
  c.dataDir = "/from/config";
  EXPECT_EQ(DeviceServices::resolveDataDir(none, c, noEnv), "/from/config");
  c.dataDir.clear();
  EXPECT_EQ(DeviceServices::resolveDataDir(none, c, noEnv), Places::defaultDataDir());
}

TEST(DeviceFacts, LanguageFromLocaleConfigurationAndCommandLine) {
  log::setQuiet(true);
  struct Case {
    std::map<std::string, std::string> env;
    std::string config, arg, expected;
  };
  // The locale is reduced to language and region: the encoding after the dot and the modifier
  // after the at sign go, and the underscore becomes a hyphen, so sr_RS@latin gives sr-RS. C and
  // POSIX mean en. A configured language beats the locale, and a valid command-line one beats both
  // and has its case corrected, so ZH-cn gives zh-CN. An invalid one is ignored.
  const Case cases[] = {
      {{}, "", "", "en"},
      {{{"LANG", "de_DE.UTF-8"}}, "", "", "de-DE"},
      {{{"LANG", "fr_FR.UTF-8"}, {"LC_ALL", "ja_JP.UTF-8"}}, "", "", "ja-JP"},
      {{{"LANG", "fr_FR"}, {"LC_MESSAGES", "pt_BR"}}, "", "", "pt-BR"},
      {{{"LANG", "sr_RS@latin"}}, "", "", "sr-RS"},
      {{{"LANG", "es_419.UTF-8"}}, "", "", "es-419"},
      {{{"LANG", "C.UTF-8"}}, "", "", "en"},
      {{{"LC_ALL", "POSIX"}, {"LANG", "de_DE"}}, "", "", "en"},  // LC_ALL decides when set
      {{{"LANG", "de_DE"}}, "ru", "", "ru"},
      {{{"LANG", "de_DE"}}, "ru", "ZH-cn", "zh-CN"},
      {{{"LANG", "de_DE"}}, "", "not a language!", "de-DE"},
  };
  for (const auto& c : cases) {
    Config config;
    config.language = c.config;
    DeviceArgs args;
    // An empty arg stands for an option that was not given, which is different from a given but
    // empty language.
    if (!c.arg.empty()) args.language = c.arg;
    EXPECT_EQ(DeviceFacts::detect(config, args, envOf(c.env)).language, c.expected) << c.expected;
  }
  log::setQuiet(false);
}

TEST(DeviceFacts, ScreenManufacturerAndMarket) {
  Config config;
  config.manufacturer = "Android Linux";
  config.market = "amazon";
  config.screenDiagonalInches = 6.9;
  config.screenHeightPx = 1080;
  auto f = DeviceFacts::detect(config, {}, envOf({}));
  EXPECT_EQ(f.manufacturer, "Android Linux");
  EXPECT_EQ(f.market, "amazon");
  EXPECT_EQ(f.screenHeightPx, 1080);
  // A 6.9 inch screen 1080 pixels high is not a tablet; 7.0 inches at 1536 is.
  EXPECT_FALSE(f.isTablet());
  f.setScreen(1536, 7.0);
  EXPECT_TRUE(f.isTablet());
  EXPECT_EQ(f.screenHeightPx, 1536);
  f.setScreen(0, -1);  // unknown values leave what was known
  EXPECT_EQ(f.screenHeightPx, 1536);
  config.manufacturer.clear();
  // With nothing configured, detection still has to supply some name.
  EXPECT_FALSE(DeviceFacts::detect(config, {}, envOf({})).manufacturer.empty());
}

TEST(DeviceServices, OneRunsServicesOverTheDataFolder) {
  log::setQuiet(true);
  test::TempDir dir;
  DeviceArgs args;
  args.dataDir = dir.path().string();
  args.language = "it";
  Config config;
  config.documentsWritable = false;
  config.openUrlSchemes = {"https"};
  config.gameKey = "0123456789abcdef0123456789abcdef";
  Runtime rt;
  {
    // The services live in an inner scope so that their destructor runs before the checks below
    // it.
    DeviceServices device(rt, config, args);
    EXPECT_EQ(DeviceServices::current(), &device);
    for (const char* sub : {"app", "documents", "home", "stores"})
      EXPECT_TRUE(std::filesystem::is_directory(dir / sub)) << sub;
    EXPECT_EQ(device.facts().language, "it");
    // Only Documents was made read-only in the configuration; the same write to App succeeds.
    EXPECT_FALSE(device.files().writeText(Place::Documents, "a/support.tss", ""));
    EXPECT_TRUE(device.files().writeText(Place::App, "a/support.tss", ""));
    // The scheme list holds https alone, so a market link is refused.
    EXPECT_FALSE(device.urls().open("market://details?id=x"));
    EXPECT_TRUE(device.urls().open("https://x/"));
    device.stores().open("localization")->set("loc", "IT");  // written when the run ends
    EXPECT_EQ(secrets::mask(config.gameKey), "***");
  }
  EXPECT_EQ(DeviceServices::current(), nullptr);
  // A new registry reads from disk, so finding the value shows that the destructor saved it
  // without an explicit flush.
  StoreRegistry stores(dir / "stores");
  EXPECT_EQ(stores.open("localization")->getString("loc"), "IT");
  secrets::clear();
  log::setQuiet(false);
}

TEST(DeviceServices, ReadsTheConfigurationNamedOnTheCommandLine) {
  log::setQuiet(true);
  test::TempDir dir;
  DeviceArgs args;
  args.dataDir = (dir / "data").string();
  args.configPath = SF_PROJECT_CONFIG;
  Runtime rt;
  // This constructor gets no Config and loads the file named by configPath itself.
  DeviceServices device(rt, args);
  EXPECT_EQ(device.config().source, SF_PROJECT_CONFIG);
  EXPECT_EQ(device.config().market, "playstore");
  EXPECT_TRUE(device.urls().open("samsungapps://ProductDetail/x"));
  secrets::clear();
  log::setQuiet(false);
}

}  // namespace
}  // namespace rt
