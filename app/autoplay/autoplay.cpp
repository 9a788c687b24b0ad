/*
 * Drives the bot through whole rounds of the recipes and reports finished levels, stuck places
 * and, when rounds are asked for, memory. Input and waiting go through the player, and the choice
 * of action in a level goes to the handlers. Each step first checks the scene for something
 * unfair, and such a problem ends the run just as a timeout does. Ads in front of the title and
 * the recipe choice are waited out before a button is tapped.
 */
#include "app/autoplay.hpp"

#include <chrono>
#include <cstdio>
#include <ostream>

#include "app/autoplay/handlers.hpp"
#include "app/autoplay/memory_use.hpp"
#include "app/autoplay/native_watcher.hpp"
#include "runtime/core/runtime.hpp"
#include "shell/Mainclass.hpp"

namespace sf::app {

using bot::Player;

class Autoplay::Bot {
 public:
  Bot(rt::Runtime& rt, AutoplayOptions options, std::ostream& out)
      : rt_(rt),
        options_(std::move(options)),
        out_(out),
        play_(rt, options_.motion, options_.screenshots),
        handlers_(bot::allHandlers()) {
    for (auto& c : rt.stage().children())
      if (auto* m = dynamic_cast<sf::Mainclass*>(c.get())) main_ = m;
  }

  int run() {
    if (!main_) {
      out_ << "autoplay: no game on the stage\n";
      return 1;
    }
    // With no number given there is one round and, further down, no memory line.
    const int rounds = options_.rounds.value_or(1);
    for (int round = 1; round <= rounds; ++round) {
      // Real time for the round, taken from a clock that never steps back; the game time in the
      // report comes from the runtime and can run at another pace.
      const auto startedAt = std::chrono::steady_clock::now();
      for (bool cremolo : {true, false}) {
        if (options_.recipes == "cremolo" && !cremolo) continue;
        if (options_.recipes == "glazo" && cremolo) continue;
        // The first recipe that gets stuck ends the run, with no report for the unfinished round.
        if (!playRecipe(cremolo)) return 1;
      }
      if (options_.rounds) {
        const auto m = bot::memoryUse();
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt).count();
        char line[200];
        std::snprintf(line, sizeof line,
                      "round %d of %d: resident %.1f MB, heap %.1f MB at %.1f s (%.1f s real)",
                      round, rounds, m.residentMb, m.heapMb, rt_.nowMs() / 1000, took);
        out_ << line << std::endl;
      }
    }
    return 0;
  }

  bool playUntil(const std::function<bool()>& done, double seconds) {
    double until = rt_.nowMs() + seconds * 1000;
    while (!done()) {
      if (rt_.nowMs() > until) return false;
      // A problem ends the wait at once with false, so false does not always mean that time ran
      // out.
      if (auto problem = step(); !problem.empty()) {
        out_ << "autoplay: " << problem << std::endl;
        return false;
      }
    }
    return true;
  }

 private:
  bool playRecipe(bool cremolo) {
    recipe_ = cremolo ? "Cremolo" : "Glazo";
    if (!play_.waitFor([&] { return main_->currentFrame() == 2; }, options_.stuckSeconds))
      return stuck("the title");
    play_.wait(0.5);
    // The title can be on its frame while an ad still covers it. The tap waits up to 10 s for the
    // ad to go, and after that the run counts as stuck.
    if (!play_.waitFor([&] { return !native_.inTheWay(); }, 10))
      return stuck("an ad in front of the title");
    play_.picture("title");
    if (auto b = main_->getChildByName("play_btn")) play_.tap(bot::middle(*b));
    if (!play_.waitFor([&] { return main_->currentFrame() == 3; }, options_.stuckSeconds))
      return stuck("the recipe choice");
    if (!play_.waitFor([&] { return !native_.inTheWay(); }, 10))
      return stuck("an ad in front of the recipe choice");
    play_.wait(0.2);
    if (auto b = main_->getChildByName(cremolo ? "play_btn1" : "play_btn2"))
      play_.tap(bot::middle(*b));
    if (!play_.waitFor([&] { return main_->bgClip != nullptr; }, 5))
      return stuck("the first level");

    const rt::DisplayObject* current = nullptr;
    int currentLev = 0;
    double progressAt = rt_.nowMs();
    double startedAt = rt_.nowMs();
    while (true) {
      auto level = main_->bgClip;
      // Tested before the level, so that the last level is reported and no step is taken once the
      // title is back.
      if (main_->currentFrame() == 2) {  // the last level went back to the title
        finished(currentLev, startedAt);
        return true;
      }
      if (level && level.get() != current) {
        if (current) finished(currentLev, startedAt);
        current = level.get();
        currentLev = main_->lev;
        // Both clocks start before the one-second wait, so that second counts towards the level's
        // time and towards the limit.
        progressAt = startedAt = rt_.nowMs();
        play_.wait(1.0);
        play_.picture(recipe_ + "-level" + std::to_string(currentLev));
        continue;
      }
      if (rt_.nowMs() - progressAt > options_.stuckSeconds * 1000)
        return stuck(recipe_ + " level " + std::to_string(currentLev));
      if (auto problem = step(); !problem.empty())
        return stuck(recipe_ + " level " + std::to_string(currentLev) + ": " + problem);
    }
  }

  // One look at the screen, one action; what would mislead a child, if anything.
  std::string step() {
    auto* level = dynamic_cast<rt::DisplayObjectContainer*>(main_ ? main_->bgClip.get() : nullptr);
    if (!level) {
      // Time must still pass without a level; otherwise the loops that call this would never reach
      // their limits.
      play_.wait(0.2);
      return "";
    }
    bot::Scene scene{play_, *main_, *level, recipe_ + "-level" + std::to_string(main_->lev)};
    // Checked before acting, because an action could change the very scene that is to be judged.
    if (auto problem = bot::unfair(scene); !problem.empty()) return problem;
    // When no handler acts, the short wait lets the game move on before the next look.
    if (!handlers_.act(scene)) play_.wait(0.2);
    return "";
  }

  // The game time, and the level's own from its making to the next level's.
  void finished(int lev, double startedAtMs) {
    char line[160];
    // A level begun at 61000 ms and left at 95500 ms reads "at 95.5 s (34.5 s in the level)".
    std::snprintf(line, sizeof line, "finished %s level %d at %.1f s (%.1f s in the level)",
                  recipe_.c_str(), lev, rt_.nowMs() / 1000, (rt_.nowMs() - startedAtMs) / 1000);
    out_ << line << std::endl;
  }

  bool stuck(const std::string& where) {
    out_ << "autoplay: stuck at " << where << " at " << rt_.nowMs() / 1000 << " s" << std::endl;
    play_.picture("stuck");
    // Returning false lets a caller report and give up in one statement.
    return false;
  }

  rt::Runtime& rt_;
  AutoplayOptions options_;
  std::ostream& out_;
  Player play_;
  bot::Handlers handlers_;
  sf::Mainclass* main_ = nullptr;
  std::string recipe_;
  // Built from `rt_` and `out_`, so it has to stay declared after them.
  NativeWatcher native_{rt_, out_};
};

Autoplay::Autoplay(rt::Runtime& runtime, AutoplayOptions options, std::ostream& out)
    : bot_(std::make_unique<Bot>(runtime, std::move(options), out)) {}
Autoplay::~Autoplay() = default;
int Autoplay::run() { return bot_->run(); }
bool Autoplay::playUntil(const std::function<bool()>& done, double seconds) {
  return bot_->playUntil(done, seconds);
}

int autoplay(rt::Runtime& runtime, const AutoplayOptions& options, std::ostream& out) {
  return Autoplay(runtime, options, out).run();
}

}  // namespace sf::app
