#pragma once
// A scripted headless input: one action per line at a game time, e.g.
//   7.0 key back      7.5 tap 640 400     8.0 press 600 300    8.2 move 620 300
//   8.4 release 640 300    9.0 deactivate    9.5 activate    10.0 tilt 0.5 0 -1
// Blank lines and lines starting with '#' are ignored. Times are seconds of game time and
// need not be in order; actions at the same time run in the order written.
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "runtime/core/geometry.hpp"
#include "runtime/core/input.hpp"

namespace rt {
class Runtime;
}

namespace sf::app {

struct ScriptAction {
  enum class Kind { Key, Tap, Press, Move, Release, Deactivate, Activate, Tilt };
  double seconds = 0;
  Kind kind = Kind::Key;
  rt::Key key = rt::Key::Other;
  rt::Point point;
  double x = 0, y = 0, z = 0;  // tilt
  int line = 0;
};

struct ScriptError {
  std::string message;  // "script.txt:3: unknown action 'jump'"
};

std::variant<std::vector<ScriptAction>, ScriptError> parseScript(const std::string& text,
                                                                 const std::string& name);
std::variant<std::vector<ScriptAction>, ScriptError> readScript(const std::filesystem::path& file);

// Runs the runtime to `seconds` of game time, queueing each action when its time comes (a tap
// is a press and, one frame later, a release). Stops early when the application has asked to
// end; returns the game time reached, in seconds.
double runScript(rt::Runtime& runtime, const std::vector<ScriptAction>& actions, double seconds);

}  // namespace sf::app
