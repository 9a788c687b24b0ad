/*
 * Reads timed input from text and plays it into a running game. readScript loads the file and
 * parseScript turns its lines into actions sorted by time, stopping at the first bad line;
 * runScript then ticks the runtime up to each action's time and queues it. The sorting is what
 * lets runScript walk the list once, since game time only moves forward.
 */
#include "app/script.hpp"

#include "app/number_text.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "runtime/core/runtime.hpp"

namespace sf::app {
namespace {

// The names are repeated by hand in parseScript's unknown-key message, so a new key has to be
// added in both places.
const std::map<std::string, rt::Key>& keyNames() {
  static const std::map<std::string, rt::Key> names{
      {"back", rt::Key::Back},   {"menu", rt::Key::Menu},   {"search", rt::Key::Search},
      {"enter", rt::Key::Enter}, {"space", rt::Key::Space}, {"left", rt::Key::Left},
      {"right", rt::Key::Right}, {"up", rt::Key::Up},       {"down", rt::Key::Down},
      {"other", rt::Key::Other}};
  return names;
}

}  // namespace

std::variant<std::vector<ScriptAction>, ScriptError> parseScript(const std::string& text,
                                                                 const std::string& name) {
  std::vector<ScriptAction> out;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    auto fail = [&](const std::string& why) {
      return ScriptError{name + ":" + std::to_string(lineNo) + ": " + why};
    };
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    // The empty test must come first, as w[0] does not exist on a blank line. A comment may be
    // indented, but one after an action counts as extra values.
    if (w.empty() || w[0][0] == '#') continue;
    ScriptAction a;
    a.line = lineNo;
    auto t = number(w[0]);
    if (!t || *t < 0)
      return fail("a line starts with its time in seconds, 0 or more: '" + w[0] + "'");
    a.seconds = *t;
    if (w.size() < 2) return fail("no action after the time");
    const std::string& verb = w[1];
    std::vector<double> args;
    // The action's values: exactly n, all numbers unless the action names a key.
    auto want = [&](std::size_t n, bool numbers = true) -> std::optional<ScriptError> {
      // At least two words are certain here, so the unsigned subtraction cannot wrap. For 7.5 tap
      // 640 there are 3 - 2 = 1 values where 2 are wanted, and the line fails.
      if (w.size() - 2 != n)
        return fail("'" + verb + "' takes " + std::to_string(n) + " value" + (n == 1 ? "" : "s"));
      for (std::size_t i = 2; numbers && i < w.size(); ++i) {
        auto v = number(w[i]);
        if (!v) return fail("'" + w[i] + "' is not a number");
        args.push_back(*v);
      }
      return std::nullopt;
    };
    using K = ScriptAction::Kind;
    static const std::map<std::string, K> pointer{
        {"tap", K::Tap}, {"press", K::Press}, {"move", K::Move}, {"release", K::Release}};
    if (verb == "key") {
      if (auto e = want(1, false)) return *e;
      auto k = keyNames().find(w[2]);
      if (k == keyNames().end())
        return fail("unknown key '" + w[2] +
                    "' (back, menu, search, enter, space, left, right, up, down, other)");
      a.kind = K::Key;
      a.key = k->second;
    } else if (auto p = pointer.find(verb); p != pointer.end()) {
      if (auto e = want(2)) return *e;
      a.kind = p->second;
      a.point = {args[0], args[1]};
    } else if (verb == "deactivate" || verb == "activate") {
      if (auto e = want(0)) return *e;
      a.kind = verb == "activate" ? K::Activate : K::Deactivate;
    } else if (verb == "tilt") {
      if (auto e = want(3)) return *e;
      a.kind = K::Tilt;
      a.x = args[0];
      a.y = args[1];
      a.z = args[2];
    } else {
      return fail("unknown action '" + verb +
                  "' (key, tap, press, move, release, deactivate, activate, tilt)");
    }
    out.push_back(a);
  }
  std::stable_sort(out.begin(), out.end(), [](const ScriptAction& a, const ScriptAction& b) {
    return a.seconds < b.seconds;
  });
  return out;
}

std::variant<std::vector<ScriptAction>, ScriptError> readScript(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return ScriptError{file.string() + ": cannot read the script"};
  std::ostringstream text;
  text << in.rdbuf();
  return parseScript(text.str(), file.string());
}

// Action times are compared with the game clock itself, not counted from this call, so an action
// whose time has passed is queued at once. The seconds given do not cut the list short: with 5 and
// a last action at 7, the run goes on to 7.
double runScript(rt::Runtime& runtime, const std::vector<ScriptAction>& actions, double seconds) {
  using K = ScriptAction::Kind;
  auto ended = [&] { return runtime.app().exitRequested(); };
  // The last step is cut to what remains: with a 40 ms frame and 100 ms to go it asks for 40, 40
  // and 20. The small tolerance keeps a rounding remainder from costing one more tick.
  auto runTo = [&](double ms) {
    // Tick by tick, so that an ending application stops the run where it ended.
    while (!ended() && runtime.nowMs() + 1e-9 < ms)
      runtime.advance(std::min(ms - runtime.nowMs(), runtime.frameIntervalMs()));
  };
  for (const ScriptAction& a : actions) {
    runTo(a.seconds * 1000.0);
    if (ended()) break;
    switch (a.kind) {
      case K::Key:
        runtime.queueKey(a.key, true);
        runtime.queueKey(a.key, false);
        break;
      case K::Tap:
        runtime.queuePointerDown(a.point);
        // The press gets a frame of its own before the release is queued. The clock moves on by
        // that frame, so a following action with the same time comes a frame later.
        runtime.advanceFrames(1);
        runtime.queuePointerUp(a.point);
        break;
      case K::Press:
        runtime.queuePointerDown(a.point);
        break;
      case K::Move:
        runtime.queuePointerMove(a.point);
        break;
      case K::Release:
        runtime.queuePointerUp(a.point);
        break;
      case K::Deactivate:
        runtime.queueLifecycle(rt::Event::DEACTIVATE);
        break;
      case K::Activate:
        runtime.queueLifecycle(rt::Event::ACTIVATE);
        break;
      case K::Tilt:
        runtime.queueAcceleration(a.x, a.y, a.z);
        break;
    }
  }
  runTo(seconds * 1000.0);
  return runtime.nowMs() / 1000.0;
}

}  // namespace sf::app
