#include "app/start_game.hpp"

#include <iostream>

#include "app/options.hpp"
#include "app/services.hpp"
#include "game/game.hpp"
#include "kit/motion_source.hpp"
#include "localization/language_options.hpp"
#include "localization/localization_gametitle.hpp"
#include "localization/shell_string_table.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/device/device.hpp"
#include "shell/shared_text.hpp"

namespace sugarfrost {

Services makeServices(const Options& options, const std::filesystem::path& assets,
                      rt::SoundLibrary& sounds, rt::DeviceServices& device, bool headless) {
  return Services{assets,
                  sounds,
                  device,
                  headless,
                  options.motion && device.config().motionInput,
                  options.device.language,
                  options.resetLanguage};
}

std::shared_ptr<void> startGame(rt::Runtime& runtime, Services& services) try {
  const rt::Config& config = services.device.config();
  sf::kit::MotionSettings::motionInput() = services.motion;
  sf::kit::MotionSettings::pointerAlternatives() = config.motionAlternatives;
  if (!services.motion) runtime.setAccelerometerSupported(false);

  sf::applyLanguageOptions(services.device, services.language, services.resetLanguage);
  sf::LocalizationGAMETITLE::setSharedServices(
      sf::gameTableServices(services.device, services.assets));

  sf::setSharedLocText([](rt::DisplayObject& field, const std::string& key, int lines,
                          bool remember, const std::string& caseOption) {
    sf::LocalizationGAMETITLE::INS().locText(field, key, lines, remember, caseOption);
  });

  sf::ShellServices shell;
  shell.makeStringTable = [&device = services.device, assets = services.assets] {
    return std::make_unique<sf::ShellStringTable>(sf::gameTableServices(device, assets));
  };
  shell.manufacturer = services.device.facts().manufacturer;
  shell.publisherKey = config.gameKey;
  shell.adNetworkAppId = config.interstitialNetworkAppId;
  shell.adNetworkSignature = config.interstitialNetworkSignature;
  return std::make_shared<sf::Game>(runtime, services.sounds, services.assets, std::move(shell));
} catch (const std::exception& e) {
  std::cerr << "sugarfrost: " << e.what() << "\n";
  return nullptr;
}

}  // namespace sugarfrost
