/*
 * Checks the timed input script from text to delivery. parseScript gives either a list of actions
 * sorted by time or a ScriptError whose message starts with the file name and line. runScript then
 * plays such a list on a Runtime with a manual clock and returns the time it reached, in seconds.
 */
#include "app/script.hpp"

#include <gtest/gtest.h>

#include "runtime/core/runtime.hpp"

namespace sf::app {
namespace {

using K = ScriptAction::Kind;

TEST(Script, ReadsEveryActionInTimeOrder) {
  auto parsed = parseScript(
      "# leave and come back\n"
      "9.0 deactivate\n"
      "7.0 key back\n"
      "\n"
      "7.5 tap 640 400\n"
      "8.0 press 10 20\n8.2 move 11 21\n8.4 release 12 22\n"
      "9.5 activate\n10 tilt 0.5 0 -1\n",
      "s.txt");
  ASSERT_TRUE(std::holds_alternative<std::vector<ScriptAction>>(parsed));
  auto& a = std::get<std::vector<ScriptAction>>(parsed);
  // Eight timed lines give eight actions; the comment and the blank line give none but still count
  // as lines.
  ASSERT_EQ(a.size(), 8u);
  EXPECT_EQ(a[0].kind, K::Key);
  EXPECT_EQ(a[0].key, rt::Key::Back);
  // The key at 7.0 is on the third line of the text, after the action at 9.0. Sorting puts it
  // first, yet it keeps its source line.
  EXPECT_EQ(a[0].line, 3);
  EXPECT_EQ(a[1].kind, K::Tap);
  EXPECT_DOUBLE_EQ(a[1].point.x, 640);
  EXPECT_EQ(a[4].kind, K::Release);
  EXPECT_DOUBLE_EQ(a[4].point.y, 22);
  EXPECT_EQ(a[5].kind, K::Deactivate);
  EXPECT_EQ(a[6].kind, K::Activate);
  EXPECT_EQ(a[7].kind, K::Tilt);
  EXPECT_DOUBLE_EQ(a[7].z, -1);
}

TEST(Script, RefusesWhatItCannotRunWithTheLineNumber) {
  const std::pair<const char*, const char*> cases[] = {
      {"1 jump", "s.txt:2: unknown action 'jump'"},
      {"x key back", "s.txt:2: a line starts with its time"},
      {"-1 key back", "s.txt:2: a line starts with its time"},
      {"1 key home", "s.txt:2: unknown key 'home'"},
      {"1 tap 10", "s.txt:2: 'tap' takes 2 values"},
      {"1 tap 10 y", "s.txt:2: 'y' is not a number"},
      {"1 deactivate now", "s.txt:2: 'deactivate' takes 0 values"},
      {"1 tilt 0 0", "s.txt:2: 'tilt' takes 3 values"},
      {"1", "s.txt:2: no action after the time"},
  };
  for (auto [line, start] : cases) {
    auto parsed = parseScript(std::string("0 activate\n") + line + "\n", "s.txt");
    ASSERT_TRUE(std::holds_alternative<ScriptError>(parsed)) << line;
    // rfind from position 0 tests for a prefix, so the message may say more after it.
    EXPECT_EQ(std::get<ScriptError>(parsed).message.rfind(start, 0), 0u)
        << line << " -> " << std::get<ScriptError>(parsed).message;
  }
}

TEST(Script, DeliversEachActionAtItsTimeAndStopsWhenTheApplicationEnds) {
  rt::Runtime runtime(rt::ClockKind::Manual);
  std::vector<double> deactivations;
  runtime.app().addEventListener(rt::Event::DEACTIVATE,
                                 [&](rt::Event&) { deactivations.push_back(runtime.nowMs()); });
  auto actions = std::get<std::vector<ScriptAction>>(
      parseScript("1.0 deactivate\n2.0 key back\n3.0 deactivate\n", "s"));
  // The back key at 2.0 asks the application to exit, so the run ends there instead of at 5, and
  // the deactivation at 3.0 is not delivered.
  double reached = runScript(runtime, actions, 5);
  ASSERT_EQ(deactivations.size(), 1u);
  EXPECT_NEAR(deactivations[0], 1000, 40);
  EXPECT_TRUE(runtime.app().exitRequested());  // nobody stopped the back key
  EXPECT_NEAR(reached, 2.0, 0.05);
}

}  // namespace
}  // namespace sf::app
