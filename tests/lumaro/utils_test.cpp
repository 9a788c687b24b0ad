// The service's small utilities: the store rule, the device-id extension and its stand-in.
#include <gtest/gtest.h>

#include <regex>

#include "lumaro/extension/lumaro_extension.hpp"
#include "lumaro/utils/market.hpp"
#include "lumaro/utils/path.hpp"
#include "platform/device_id/device_id_extension.hpp"
#include "runtime/device/files.hpp"
#include "support/temp_dir.hpp"

namespace sf::lumaro {
namespace {

// Checks three small utilities: the rule from a content file's name to a store, the
// percent-encoding of image names and query values, and the device-id extension with its wrapper.
// The extension tests share a fixture that owns a temporary data folder. Its teardown drops the
// service and then the maker, both of which outlive a single test, so a maker that captured one
// fixture is gone before the next test starts.
TEST(Market, TheContentFileNamesTheStoreSamsungThenAmazon) {
  // Upper and lower case count alike, and amazon wins when both names occur. A name with neither
  // word, the empty one included, gives playstore.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Sugarfrost.swf", "playstore"},
      {"SugarfrostSAMSUNG.swf", "samsung"},
      {"sugarfrost_Amazon.swf", "amazon"},
      {"samsung_amazon.swf", "amazon"},
      {"", "playstore"},
  };
  for (const auto& [file, market] : cases) EXPECT_EQ(Market::fromContentFile(file), market) << file;
}

TEST(Path, ImageNamesAndQueryValuesArePercentEncoded) {
  Path::setHosts("http://svc.example/lumaro/", "http://img.example/lumaro/");
  EXPECT_EQ(Path::url(), "http://svc.example/lumaro/index.php?r=");
  EXPECT_EQ(Path::icon("berry pops?.png"),
            "http://img.example/lumaro/images/uploads/berry%20pops%3F.png");
  // The separators inside the value are encoded too, so a comma list or a stray & cannot be read
  // as a further parameter.
  EXPECT_EQ(queryPair("installed_games", "a,b&c=d"), "&installed_games=a%2Cb%26c%3Dd");
  // The hosts are static state, so they are emptied again for whatever runs next in this process.
  Path::setHosts("", "");
}

class ExtensionTest : public testing::Test {
 protected:
  void TearDown() override {
    LumaroExtension::disposeService();
    platform::setExtensionMaker({});
  }
  rt::test::TempDir dir{"sf-ext"};
  rt::Places places{dir.path()};
  rt::Files files{places};
};

TEST_F(ExtensionTest, TheStandInGivesOneRandomIdPerInstallation) {
  platform::DeviceIdExtension a(files);
  const std::string id = a.call("deviceUniqueId", "vendor").value_or("");
  EXPECT_TRUE(std::regex_match(id, std::regex("[0-9a-f]{32}")));
  // A second object on the same files returns the same id, so the id belongs to the folder and not
  // to the object.
  EXPECT_EQ(platform::DeviceIdExtension(files).call("deviceUniqueId", "vendor"), id);
  rt::test::TempDir other{"sf-ext"};
  rt::Places otherPlaces{other.path()};
  rt::Files otherFiles{otherPlaces};
  EXPECT_NE(platform::DeviceIdExtension(otherFiles).call("deviceUniqueId", "vendor"), id);
  EXPECT_FALSE(a.call("advertisingId", ""));
}

TEST_F(ExtensionTest, TheWrapperReportsItsVersionAndFailsWithoutAContext) {
  platform::setExtensionMaker(
      [this](const std::string& id) -> std::unique_ptr<platform::ExtensionContext> {
        if (id != LumaroExtension::CONTEXT_ID) return nullptr;
        return std::make_unique<platform::DeviceIdExtension>(files);
      });
  EXPECT_TRUE(LumaroExtension::isSupported());
  EXPECT_EQ(LumaroExtension::service().version(), "1.standin.1");
  // The service made by the old maker is dropped first; what follows must ask the new maker, which
  // returns null.
  LumaroExtension::service().dispose();
  platform::setExtensionMaker([](const std::string&) { return nullptr; });
  EXPECT_FALSE(LumaroExtension::isSupported());
  EXPECT_THROW(
      {
        try {
          LumaroExtension::service();
        } catch (const std::runtime_error& e) {
          EXPECT_STREQ(e.what(), "The native extension context could not be created");
          // Rethrown for the outer EXPECT_THROW, which would fail if the handler ended the
          // exception here.
          throw;
        }
      },
      std::runtime_error);
}

}  // namespace
}  // namespace sf::lumaro
