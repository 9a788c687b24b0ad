#include "app/autoplay.hpp"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <set>

#include "app/png_file.hpp"
#include "app/stage_painter.hpp"
#include "runtime/core/accelerometer.hpp"
#include "runtime/core/runtime.hpp"
#include "shell/Mainclass.hpp"
#include "shell/standin_level.hpp"

namespace sf::app {
namespace {

using rt::Point;

// Searches depth first and passes over a hidden match, but still looks inside hidden containers. A
// result may therefore sit under a hidden parent, which is why callers also ask shown().
rt::DisplayObjectPtr findNamed(const rt::DisplayObjectContainer& root, const std::string& name) {
  for (auto& c : root.children()) {
    if (c->name == name && c->visible) return c;
    if (auto* k = dynamic_cast<rt::DisplayObjectContainer*>(c.get()))
      if (auto f = findNamed(*k, name)) return f;
  }
  return nullptr;
}

// One hidden or fully transparent ancestor is enough to hide the object, so the whole chain up to
// the root is checked.
bool shown(const rt::DisplayObject* o) {
  for (; o; o = o->parent())
    if (!o->visible || o->alpha <= 0) return false;
  return true;
}

Point centre(const rt::DisplayObject& o) {
  rt::Rect b = o.getBounds(nullptr);
  return {b.x + b.width / 2, b.y + b.height / 2};
}


}  // namespace

class Autoplay::Bot {
 public:
  Bot(rt::Runtime& rt, AutoplayOptions options, std::ostream& out)
      : rt_(rt), options_(std::move(options)), out_(out) {
    for (auto& c : rt.stage().children())
      if (auto* m = dynamic_cast<sf::Mainclass*>(c.get())) main_ = m;
  }

  int run() {
    if (!main_) {
      out_ << "autoplay: no game on the stage\n";
      return 1;
    }
    for (bool cremolo : {true, false}) {
      if (options_.recipes == "cremolo" && !cremolo) continue;
      if (options_.recipes == "glazo" && cremolo) continue;
      if (!playRecipe(cremolo)) return 1;
    }
    return 0;
  }

  // Plays the level on the screen until `done` holds; false when it did not in time.
  bool playUntil(const std::function<bool()>& done, double seconds) {
    // The limit is tested between steps, so a long action can run past it before false is
    // returned.
    double until = rt_.nowMs() + seconds * 1000;
    while (!done()) {
      if (rt_.nowMs() > until) return false;
      if (auto level = main_ ? main_->bgClip : nullptr) step(*level);
      else wait(0.2);
    }
    return true;
  }

 private:
  // ---- Time and input ----
  void wait(double s) { rt_.advance(s * 1000); }
  void press(Point p) {
    rt_.queuePointerMove(p);
    // The move goes first so that the pointer is already at the place when the button goes down.
    // The frame that follows lets the game handle the press before a later release.
    rt_.queuePointerDown(p);
    rt_.advanceFrames(1);
  }
  void moveTo(Point p) {
    rt_.queuePointerMove(p);
    rt_.advanceFrames(1);
  }
  void release(Point p) {
    rt_.queuePointerUp(p);
    rt_.advanceFrames(1);
  }
  void tap(Point p) {
    press(p);
    release(p);
  }
  void glide(Point from, Point to, int steps) {
    // Starts at step 1 because the pointer is already at `from`, and the last step lands on `to`:
    // from 0 to 80 in 8 steps visits 10, 20 and so on up to 80.
    for (int i = 1; i <= steps; ++i)
      moveTo({from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
  }
  bool waitFor(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += 0.1) {
      if (done()) return true;
      wait(0.1);
    }
    // A last look, since the condition may have come true during the final wait.
    return done();
  }

  // A point where a press reaches the object (its picture may have gaps at the centre).
  Point pointOn(const rt::DisplayObject& o) {
    rt::Rect b = o.getBounds(nullptr);
    Point c{b.x + b.width / 2, b.y + b.height / 2};
    // Tries the centre, then grids that widen by a tenth of the size. In a box 100 wide, ring 1
    // reaches 10 to each side and ring 4 reaches 40, which is still inside the edge at 50.
    for (int ring = 0; ring <= 4; ++ring)
      for (int ix = -ring; ix <= ring; ++ix)
        for (int iy = -ring; iy <= ring; ++iy) {
          Point p{c.x + ix * b.width / 10, c.y + iy * b.height / 10};
          // A hit on a child counts as well, because the walk goes up through its parents.
          for (auto* t = rt_.input().targetAt(p); t; t = t->parent())
            if (t == &o) return p;
        }
    // No point reached the object, so the caller gets the plain centre.
    return c;
  }

  void picture(const std::string& name) {
    if (!options_.screenshots) return;
    // The painter is made at the first picture and kept, so a run without screenshots never makes
    // one.
    if (!painter_) painter_ = makeStagePainter(rt_.stage());
    std::filesystem::create_directories(*options_.screenshots);
    writePng(painter_(), *options_.screenshots / (name + ".png"));
  }

  // ---- The flow ----
  bool playRecipe(bool cremolo) {
    recipe_ = cremolo ? "Cremolo" : "Glazo";
    if (!waitFor([&] { return main_->currentFrame() == 2; }, options_.stuckSeconds)) return stuck("the title");
    wait(0.5);
    picture("title");
    // A missing button is not reported here; the wait for the next frame runs out and names the
    // place.
    if (auto play = main_->getChildByName("play_btn")) tap(centre(*play));
    if (!waitFor([&] { return main_->currentFrame() == 3; }, options_.stuckSeconds)) return stuck("the recipe choice");
    wait(0.2);
    if (auto b = main_->getChildByName(cremolo ? "play_btn1" : "play_btn2")) tap(centre(*b));
    if (!waitFor([&] { return main_->bgClip != nullptr; }, 5)) return stuck("the first level");

    // Kept only to tell one level's clip from the next. While it is null no level has been seen,
    // so the first one is not reported as a finish.
    const rt::DisplayObject* current = nullptr;
    int currentLev = 0;
    double progressAt = rt_.nowMs();
    while (true) {
      auto level = main_->bgClip;
      if (main_->currentFrame() == 2) {  // the last level went back to the title
        finished(currentLev);
        return true;
      }
      if (level && level.get() != current) {
        if (current) finished(currentLev);
        current = level.get();
        currentLev = main_->lev;
        // Only a new level resets this clock. Actions that lead nowhere don't, so a level has
        // stuckSeconds in all, not per action.
        progressAt = rt_.nowMs();
        wait(1.0);
        picture(recipe_ + "-level" + std::to_string(currentLev));
        continue;
      }
      if (rt_.nowMs() - progressAt > options_.stuckSeconds * 1000) return stuck(recipe_ + " level " + std::to_string(currentLev));
      if (level) step(*level);
      else wait(0.2);
    }
  }

  void finished(int lev) {
    char line[128];
    std::snprintf(line, sizeof line, "finished %s level %d at %.1f s", recipe_.c_str(), lev, rt_.nowMs() / 1000);
    out_ << line << std::endl;
  }

  bool stuck(const std::string& where) {
    out_ << "autoplay: stuck at " << where << " at " << rt_.nowMs() / 1000 << " s" << std::endl;
    picture("stuck");
    return false;
  }

  // ---- One look at the screen, one action ----
  void step(rt::DisplayObject& levelObj) {
    auto* level = dynamic_cast<rt::DisplayObjectContainer*>(&levelObj);
    if (!level) return wait(0.2);
    if (auto* standin = dynamic_cast<sf::StandinLevel*>(level)) {
      if (auto b = standin->getChildByName("finish_btn")) tap(centre(*b));
      return wait(1.5);
    }
    auto overlay = main_->dis_screen();
    // The overlay comes before anything in the level, and its frame number chooses the gesture.
    if (overlay && shown(overlay.get())) return gesture(*level, overlay->currentFrame());
    auto toy = level->findAs<rt::AnimatedSprite>("caketoy.toy");
    auto indicator = level->findAs<rt::AnimatedSprite>("caketoy.toy.item");
    auto stopper = level->getChildByName("stop_mc");
    // While `stop_mc` is visible the bot touches nothing and looks again later.
    if (stopper && stopper->visible) return wait(0.2);
    if (toy && toy->currentFrame() == 2 && indicator) return fetch(*level, indicator->currentFrame());
    auto hand = level->getChildByName("hand_mc");
    if (hand && shown(hand.get())) return followHand(*level, *hand);
    wait(0.2);
  }

  void fetch(rt::DisplayObjectContainer& level, int k) {
    // The indicator's frame is the ingredient's number: frame 3 looks for "it3".
    auto ingredient = findNamed(level, "it" + std::to_string(k));
    if (ingredient && shown(ingredient.get())) {
      tap(pointOn(*ingredient));
      return wait(1.2);
    }
    // Not in sight: open the next closed cupboard and look again.
    for (auto& c : level.children()) {
      auto* cup = dynamic_cast<rt::AnimatedSprite*>(c.get());
      // Only clips on frame 1 are tried. One is tapped per step, so the next look can find the
      // ingredient before another is opened.
      if (!cup || cup->currentFrame() != 1) continue;
      if (auto door = cup->getChildByName("cup1"); door && shown(door.get())) {
        tap(pointOn(*door));
        return wait(0.3);
      }
    }
    wait(0.3);
  }

  // The hand points down at what to touch next.
  void followHand(rt::DisplayObjectContainer& level, rt::DisplayObject& hand) {
    Point tip = hand.localToGlobal({0, 0});
    auto bowl = level.getChildByName("bowl");
    if (!bowl) bowl = level.getChildByName("bowl1");
    auto* bowlClip = dynamic_cast<rt::DisplayObjectContainer*>(bowl.get());
    // Straight below the finger first, then a little to either side (the eggs of a carton).
    std::vector<Point> looks;
    // Five columns of 16 points, from 20 to 320 below the tip, each column searched downwards
    // before the next.
    for (double dx : {0.0, -45.0, 45.0, -90.0, 90.0})
      for (double d = 20; d <= 320; d += 20) looks.push_back({tip.x + dx, tip.y + d});
    for (Point p : looks) {
      rt::DisplayObject* target = rt_.input().targetAt(p);
      while (target && !target->hasEventListener(rt::MouseEvent::MOUSE_DOWN)) target = target->parent();
      // Listeners on the stage, the game or the level itself would accept a press almost anywhere,
      // so they don't show that the hand points at something.
      if (!target || target == &rt_.stage() || target == main_ || target == &level) continue;
      // This target wants a tap; every other one is dragged to the bowl.
      if (target->name == "htt") {
        tap(p);
        return wait(0.5);
      }
      // With no bowl there is nowhere to drag to, so the remaining points are not tried.
      if (!bowlClip) break;
      auto hit = bowlClip->getChildByName("bowlhit");
      Point goal = hit ? centre(*hit) : centre(*bowlClip);
      press(p);
      glide(p, goal, 8);
      release(goal);
      return wait(0.6);
    }
    wait(0.3);
  }

  void gesture(rt::DisplayObjectContainer& level, int frame) {
    std::string shot = recipe_ + "-level" + std::to_string(main_->lev) + "-hint" + std::to_string(frame);
    // The insertion succeeds only the first time, which gives one picture for each recipe, level
    // and hint frame however often the gesture is repeated.
    if (pictured_.insert(shot).second) picture(shot);
    switch (frame) {
      case 1: return tilt();
      case 2: return shake();
      case 3: return hold();
      default: return rub(level);
    }
  }

  void tilt() {
    if (rt::Accelerometer::isSupported()) {
      // 28 samples at 0.05 s keep the tilt up for 1.4 s, as long as the drag below is held.
      for (int i = 0; i < 28; ++i) {
        rt_.queueAcceleration(0.5, 0, 1);
        wait(0.05);
      }
      return wait(0.3);
    }
    Point from{640, 400};  // the pointer alternative: a sideways drag held past the turn
    press(from);
    glide(from, {from.x + 150, from.y}, 6);
    wait(1.4);
    release({from.x + 150, from.y});
    wait(0.3);
  }

  void shake() {
    if (rt::Accelerometer::isSupported()) {
      // Two readings with opposite signs on x make the jerk.
      rt_.queueAcceleration(1, 0.4, 0.6);
      rt_.queueAcceleration(-1, 0.4, 0.6);
      return wait(0.6);
    }
    // No button is down here: the pointer jumps between x 740 and 540, 200 units each time after
    // the first move.
    for (int i = 0; i < 8; ++i) moveTo({i % 2 == 0 ? 740.0 : 540.0, 500});
    wait(0.6);
  }

  void hold() {
    Point spot{24, 744};
    press(spot);
    waitFor([&] {
      auto o = main_->dis_screen();
      return !o || !o->visible;
    }, 5);
    // Released even when the overlay is still there after 5 s, so that the pointer is not left
    // down for the next action.
    release(spot);
    wait(0.3);
  }

  void rub(rt::DisplayObjectContainer& level) {
    auto hit = level.find("caketoy.toy.mm.hit");
    if (!hit) return wait(0.2);
    rt::Rect b = hit->getBounds(nullptr);
    // Moves without pressing, across the middle: a box at x 100 and 50 wide gives 135, 115, 135
    // and so on.
    for (int i = 0; i < 20; ++i) moveTo({b.x + b.width * (i % 2 ? 0.3 : 0.7), b.y + b.height / 2});
  }

  rt::Runtime& rt_;
  AutoplayOptions options_;
  std::ostream& out_;
  sf::Mainclass* main_ = nullptr;
  std::string recipe_;
  StagePainter painter_;
  std::set<std::string> pictured_;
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
