#include "app/start_game.hpp"

#include "app/demo_scene.hpp"

namespace sugarfrost {

std::shared_ptr<void> startGame(rt::Runtime& runtime, Services& services) {
  startDemo(runtime, services);
  return nullptr;
}

}  // namespace sugarfrost
