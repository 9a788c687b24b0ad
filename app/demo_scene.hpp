#pragma once
// The stand-in for the game until the game shell exists.
namespace rt {
class Runtime;
}

namespace sugarfrost {

struct Services;

void startDemo(rt::Runtime& runtime, Services& services);

}  // namespace sugarfrost
