#include "app/ad_services.hpp"

#include "ads/ad_service.hpp"
#include "ads/rate_prompt.hpp"
#include "localization/localization_gametitle.hpp"
#include "platform/native_layer.hpp"
#include "platform/stand_in_ad_client.hpp"
#include "platform/stand_in_interstitial_network.hpp"
#include "platform/stand_in_rating_dialog.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/device/device.hpp"
#include "shell/Mainclass.hpp"
#include "shell/outside_page.hpp"
#include "shell/parental_gate.hpp"

#ifndef SUGARFROST_VERSION
#define SUGARFROST_VERSION "0"
#endif

namespace sf::app {
namespace {

constexpr const char* kTag = "[ads] ";
// Headless runs have nobody to close an interstitial unless the bot or a test does.
constexpr double kHeadlessCloseMs = 5000;

// The loading screen before an interstitial: the shell's `Loading` clip, from the game's art.
std::shared_ptr<rt::DisplayObjectContainer> makeLoadingScreen(rt::Stage& stage) {
  for (auto& c : stage.children())
    if (auto* m = dynamic_cast<sf::Mainclass*>(c.get()); m && m->library().has("Loading"))
      return std::dynamic_pointer_cast<rt::DisplayObjectContainer>(m->library().make("Loading"));
  // Null when no Mainclass sits directly on the stage or its library has no `Loading` clip.
  return nullptr;
}

}  // namespace

std::shared_ptr<void> addAdServices(sf::ShellServices& shell, rt::Runtime& runtime,
                                    rt::DeviceServices& device, bool headless) {
  const rt::Config& config = device.config();
  std::vector<std::string> problems;
  auto plan = sf::platform::StandInSettings::fromJson(config.standInPlan, problems);
  // Problems in the plan are only logged; the set-up goes on with the settings that came back.
  for (const auto& p : problems) rt::log::write("[config] ", p);
  // A closeAfterMs given in the plan wins even in a headless run; only a plan without one gets the
  // 5000 ms.
  if (headless && !config.standInPlan.contains("closeAfterMs"))
    plan.closeAfterMs = kHeadlessCloseMs;

  auto layer = sf::platform::NativeLayer::attach(runtime.stage());
  sf::platform::OpenUrl open = [](const std::string& url, sf::platform::OpenUrl::Then then) {
    sf::openOutsidePage(url, std::move(then));
  };
  const int screenPx = device.facts().screenHeightPx;

  shell.makeAdService = [&runtime, &config, &device, layer, plan, open, screenPx](
                            rt::DisplayObjectContainer&) -> std::unique_ptr<sf::AdServiceApi> {
    std::shared_ptr<sf::AdClient> client;
    if (config.standIn("adClient"))
      client = std::make_shared<sf::platform::StandInAdClient>(layer, plan, open, screenPx);
    if (!config.childDirected)
      rt::log::write(kTag,
                     "WARNING: ads.childDirected is false in the configuration: the ad client is "
                     "NOT told that this game is for children");
    sf::AdServiceSettings s;
    s.androidBannerId = config.bannerAdUnit;
    s.androidInterstitialId = config.interstitialAdUnit;
    s.isChildDirected = config.childDirected;
    s.screenHeightPx = screenPx;
    s.screenInches = device.facts().screenDiagonalInches;
    rt::Stage& stage = runtime.stage();
    return std::make_unique<sf::AdService>(
        stage, client, [&stage] { return makeLoadingScreen(stage); }, s);
  };

  shell.makeRatePrompt = [&config, &device, layer, plan,
                          open](bool android) -> std::unique_ptr<sf::RatePromptApi> {
    std::shared_ptr<sf::RatingDialog> native;
    if (config.standIn("ratingDialog"))
      native = std::make_shared<sf::platform::StandInRatingDialog>(
          layer, device.stores().open(sf::platform::StandInRatingDialog::STORE_NAME), open,
          plan.ratingPageUrl, SUGARFROST_VERSION);
    sf::RatingTextSource texts = [](std::string_view key) {
      return sf::LocalizationGAMETITLE::instance().getTxt(key);
    };
    sf::RatePromptSettings s;
    s.market = config.market;
    if (!android) s.appId = "";
    auto prompt = std::make_unique<sf::RatePrompt>(native, texts, s);
    if (!android) prompt->enableInlineStoreView();
    return prompt;
  };

  if (config.standIn("interstitialNetwork")) {
    shell.makeAdNetwork = [layer, plan, open]() -> std::unique_ptr<sf::AdNetworkApi> {
      return std::make_unique<sf::platform::StandInInterstitialNetwork>(layer, plan, open);
    };
  }

  // The gate shows in the native layer, so that it stands above the cards that lead out too.
  if (config.parentalGate) sf::setOutsideGate(sf::ParentalGate::in(layer));
  // The pointer is null yet still owns its deleter, which runs when the last copy goes. A null
  // test therefore says nothing about whether the set-up worked.
  return std::shared_ptr<void>(nullptr, [layer](void*) {
    sf::setOutsideGate({});
    layer->detach();
  });
}

}  // namespace sf::app
