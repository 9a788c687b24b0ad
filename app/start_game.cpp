/*
 * Collects the program's choices into one bundle of services, builds the game from it and names
 * the screen that is showing. The start first fills process-wide state (motion settings, language,
 * shared string tables), then a bundle of callbacks for the shell, which the game takes over. What
 * depends on the game's art is tied up last, once the game exists. The handle returned to the
 * caller owns the game and the ad layer and undoes the privacy notice on release.
 */
#include "app/start_game.hpp"

#include <iostream>

#include "app/ad_services.hpp"
#include "app/options.hpp"
#include "app/services.hpp"
#include "game/game.hpp"
#include "kit/motion_source.hpp"
#include "localization/McComboBox.hpp"
#include "localization/language_options.hpp"
#include "localization/localization_gametitle.hpp"
#include "localization/shell_string_table.hpp"
#include "lumaro/localization/loc_lumaro.hpp"
#include "lumaro/lumaro_publisher.hpp"
#include "privacy/PrivacyPolicy.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/device/device.hpp"
#include "runtime/text/fonts.hpp"
#include "shell/shared_text.hpp"

namespace sf::app {

Services makeServices(const Options& options, const std::filesystem::path& assets,
                      rt::SoundLibrary& sounds, rt::DeviceServices& device, bool headless) {
  // Motion needs both the option and the device's configuration; either one being false turns it
  // off for the whole run.
  return Services{assets,
                  sounds,
                  device,
                  headless,
                  options.motion && device.config().motionInput,
                  options.device.language,
                  options.resetLanguage};
}

// The try block spans the whole body, so whatever was built is destroyed before the handler
// prints. Settings already written to shared state stay as they are.
std::shared_ptr<void> startGame(rt::Runtime& runtime, Services& services) try {
  const rt::Config& config = services.device.config();
  sf::kit::MotionSettings::motionInput() = services.motion;
  sf::kit::MotionSettings::pointerAlternatives() = config.motionAlternatives;
  if (!services.motion) runtime.setAccelerometerSupported(false);

  // Runs before the start language's tag is read and before the tables are set up, since all of
  // them work from the same device services.
  sf::applyLanguageOptions(services.device, services.language, services.resetLanguage);
  // The loading screen's texts are the first laid out: their face is found meanwhile.
  rt::text::warmUp(sf::startLanguageTag(services.device));
  sf::LocalizationGAMETITLE::setSharedServices(
      sf::gameTableServices(services.device, services.assets));

  // The shared table is looked up at each call, not held by the lambda.
  sf::setSharedLocText([](rt::DisplayObject& field, const std::string& key, int lines,
                          bool remember, const std::string& caseOption) {
    sf::LocalizationGAMETITLE::INS().locText(field, key, lines, remember, caseOption);
  });

  sf::ShellServices shell;
  // The game's table has the picker; its art is the game's, which exists by the time the
  // main timeline's first frame makes the table.
  auto art = std::make_shared<const rt::art::Library*>(nullptr);
  // The device is held by reference and must outlive this callback, while the asset path is a
  // copy. The art cell is shared: it holds null now, and the lambda sees the address written into
  // it after the game is built.
  shell.makeStringTable = [&device = services.device, assets = services.assets, art] {
    sf::TableServices t = sf::gameTableServices(device, assets);
    t.setsTextLanguage = true;
    t.makePicker = [art](int columns, const std::string& layout,
                         std::function<void(const sf::LocLanguage&)> choose)
        -> std::unique_ptr<sf::LanguagePicker> {
      // A picker asked for before the art's address is stored comes back null instead of
      // dereferencing it.
      if (!*art) return nullptr;
      return std::make_unique<sf::McComboBoxPicker>(
          std::make_shared<sf::McComboBox>(**art, std::move(choose), columns, layout));
    };
    // One language for every table: a pick here changes the shared table by the same row.
    t.languagePicked = [](std::size_t row) {
      sf::LocalizationGAMETITLE::INS().chooseRow(row);
      if (sf::lumaro::LocLUMARO::hasSharedServices()) sf::lumaro::LocLUMARO::INS().chooseRow(row);
    };
    return std::make_unique<sf::ShellStringTable>(t);
  };
  shell.manufacturer = services.device.facts().manufacturer;
  shell.publisherKey = config.gameKey;
  sf::lumaro::LocLUMARO::setSharedServices(sf::gameTableServices(services.device, services.assets));
  shell.publisher = [] { return &sf::lumaro::LumaroPublisher::instance(); };
  shell.promoBanner = [] { return &sf::lumaro::LumaroPublisher::instance(); };
  shell.adNetworkAppId = config.interstitialNetworkAppId;
  shell.adNetworkSignature = config.interstitialNetworkSignature;
  shell.privacy = [] { return &sf::PrivacyPolicy::INS(); };
  // The privacy notice is a singleton over the game's art; it goes with the game.
  struct Running {
    std::shared_ptr<void> ads;  // the native layer: it goes after the game
    std::shared_ptr<sf::Game> game;
    // The body of a destructor runs before the members go, so the notice is dropped while the game
    // and its art are still held. Members then go in reverse order: the game, then the ads.
    ~Running() { sf::PrivacyPolicy::reset(); }
  };
  auto running = std::make_shared<Running>();
  // Has to precede the game's construction, which moves the shell bundle away.
  running->ads = addAdServices(shell, runtime, services.device, services.headless);
  running->game =
      std::make_shared<sf::Game>(runtime, services.sounds, services.assets, std::move(shell));
  *art = &running->game->art();
  sf::PrivacyPolicy::configure({&running->game->art(), &services.device, config.privacyHost});
  return running;
} catch (const std::exception& e) {
  std::cerr << "sugarfrost: " << e.what() << "\n";
  return nullptr;
}

// Searches the stage's direct children from index 0 and reports the first main timeline; with none
// there the result is empty.
std::string currentScreen(rt::Runtime& runtime) {
  rt::Stage& stage = runtime.stage();
  for (int i = 0; i < stage.numChildren(); ++i) {
    auto main = std::dynamic_pointer_cast<sf::Mainclass>(stage.getChildAt(i));
    if (!main) continue;
    std::string label = main->currentLabel();
    if (label.rfind("gamepage", 0) == 0) label += " level " + std::to_string(main->lev);
    return label;
  }
  return "";
}

}  // namespace sf::app
