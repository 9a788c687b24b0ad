#pragma once
// The autoplay bot: plays the game from the title by what the screen shows -- the hand hint,
// the request panel's picture and the hint overlay's gesture -- and reports each finished
// level with its game time. It gives up when nothing finishes for 60 seconds of game time.
#include <filesystem>
#include <functional>
#include <memory>
#include <iosfwd>
#include <optional>
#include <string>

namespace rt {
class Runtime;
}

namespace sf::app {

struct AutoplayOptions {
  std::string recipes = "all";  // "cremolo", "glazo" or "all"
  std::optional<std::filesystem::path> screenshots;
  double stuckSeconds = 60;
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
