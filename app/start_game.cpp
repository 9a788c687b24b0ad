#include "app/start_game.hpp"

#include "app/services.hpp"
#include "game/game.hpp"
#include "kit/motion_alternative.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/device/device.hpp"

namespace sugarfrost {

std::shared_ptr<void> startGame(rt::Runtime& runtime, Services& services) {
  const rt::Config& config = services.device.config();
  sf::kit::MotionSettings::motionInput() = services.motion;
  if (!services.motion) runtime.setAccelerometerSupported(false);

  sf::ShellServices shell;
  shell.manufacturer = services.device.facts().manufacturer;
  shell.publisherKey = config.gameKey;
  shell.adNetworkAppId = config.interstitialNetworkAppId;
  shell.adNetworkSignature = config.interstitialNetworkSignature;
  return std::make_shared<sf::Game>(runtime, services.sounds, services.assets, std::move(shell));
}

}  // namespace sugarfrost
