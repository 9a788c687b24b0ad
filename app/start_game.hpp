#pragma once
// The one seam between the program and the game: builds the game's first screen on the
// stage. Until the game shell exists it shows the demo scene.
#include <memory>

namespace rt {
class Runtime;
}

namespace sugarfrost {

struct Services;

// Returns whatever the game needs kept alive for the run (null if nothing); the caller
// releases it before the services and the runtime go.
std::shared_ptr<void> startGame(rt::Runtime& runtime, Services& services);

}  // namespace sugarfrost
