#pragma once
// The autoplay bot: plays the game from the title by what the screen shows -- it presses
// only where the hand hint's fingertip rests and answers the hint overlay's gesture -- and
// reports each finished level with its game time. It gives up when nothing finishes for 60
// seconds of game time. Its handlers, one per kind of hint, are in app/autoplay/.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "app/autoplay/player.hpp"

namespace rt {
class Runtime;
}

namespace sf::app {

struct AutoplayOptions {
  std::string recipes = "all";  // "cremolo", "glazo" or "all"
  std::optional<std::filesystem::path> screenshots;
  double stuckSeconds = 60;
  // A live sensor at rest and the pointer alternatives, or the device tilted and shaken.
  bot::Motion motion = bot::Motion::Pointer;
  // Rounds of the recipes, each from the title back to it, with the memory after each
  // (none: one round, no report).
  std::optional<int> rounds;
};

class Autoplay {
 public:
  Autoplay(rt::Runtime& runtime, AutoplayOptions options, std::ostream& out);
  ~Autoplay();
  // Plays the chosen recipes from the title: 0 when all were played through, 1 when stuck.
  int run();
  // Plays whatever level is on the screen until `done` holds (tests stop it at a step).
  bool playUntil(const std::function<bool()>& done, double seconds);

 private:
  class Bot;
  std::unique_ptr<Bot> bot_;
};

// Returns 0 when every recipe was played through, 1 when the bot got stuck.
int autoplay(rt::Runtime& runtime, const AutoplayOptions& options, std::ostream& out);

}  // namespace sf::app
