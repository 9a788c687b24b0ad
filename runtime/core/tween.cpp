/*
 * Animates display object properties through a shared registry that maps a name to a getter and a
 * setter. to() builds a tween with one channel per known property and takes those channels from
 * older tweens of the object; step() then reads the start values, eases the progress and writes
 * the results. Ended tweens are only marked dead and are swept out at the end of step(), so
 * completions can kill or add tweens during the walk. The entrance helpers set a starting pose and
 * tween back to the pose they found.
 */
#include "runtime/core/tween.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/core/stage.hpp"

namespace rt {
namespace {

struct Accessor {
  TweenEngine::Getter get;
  TweenEngine::Setter set;
};

// Built on first use, so registerProperty also works from a static initialiser in another file.
// All engines share it.
std::unordered_map<std::string, Accessor>& registry() {
  static std::unordered_map<std::string, Accessor> r = [] {
    std::unordered_map<std::string, Accessor> m;
    auto field = [&](const char* n, double DisplayObject::*f) {
      m[n] = {[f](DisplayObject& o) { return o.*f; },
              [f](DisplayObject& o, double v) { o.*f = v; }};
    };
    field("x", &DisplayObject::x);
    field("y", &DisplayObject::y);
    field("scaleX", &DisplayObject::scaleX);
    field("scaleY", &DisplayObject::scaleY);
    field("rotation", &DisplayObject::rotation);
    field("alpha", &DisplayObject::alpha);
    m["width"] = {[](DisplayObject& o) { return o.width(); },
                  [](DisplayObject& o, double v) { o.setWidth(v); }};
    m["height"] = {[](DisplayObject& o) { return o.height(); },
                   [](DisplayObject& o, double v) { o.setHeight(v); }};
    return m;
  }();
  return r;
}

double elasticOut(double t) {
  // The ends are pinned because the formula misses 1 slightly: at t = 1 it gives about 1.0005. In
  // between it overshoots, reaching about 1.35 at t = 0.15.
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  const double p = 0.3;
  return std::pow(2, -10 * t) * std::sin((t - p / 4) * (2 * M_PI) / p) + 1;
}

}  // namespace

double applyEase(Ease ease, double t) {
  t = std::clamp(t, 0.0, 1.0);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::QuadIn:
      return t * t;
    case Ease::Default:
    case Ease::QuadOut:
      return t * (2 - t);
    case Ease::QuadInOut:
      return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::ElasticOut:
      return elasticOut(t);
    case Ease::ElasticIn:
      return 1 - elasticOut(1 - t);
    case Ease::ElasticInOut:
      return t < 0.5 ? (1 - elasticOut(1 - 2 * t)) / 2 : (1 + elasticOut(2 * t - 1)) / 2;
    case Ease::BackOut: {
      const double s = 1.70158;
      double u = t - 1;
      // Starts at 0 (u = -1), peaks near 1.1 at t of about 0.58 and settles at 1.
      return u * u * ((s + 1) * u + s) + 1;
    }
  }
  return t;
}

void TweenEngine::registerProperty(const std::string& name, Getter get, Setter set) {
  registry()[name] = {std::move(get), std::move(set)};
}

TweenId TweenEngine::to(const DisplayObjectPtr& target, double seconds,
                        std::vector<TweenProp> props, TweenOptions options) {
  if (!target) return 0;
  auto tw = std::make_shared<Tween>();
  tw->id = nextId_++;
  tw->target = target;
  // The bare address serves only for comparison and is never dereferenced; access goes through the
  // weak pointer.
  tw->key = target.get();
  tw->startMs = now_() + std::max(0.0, options.delaySeconds) * 1000;
  tw->durationMs = std::max(0.0, seconds) * 1000;
  tw->ease = options.ease;
  tw->onComplete = std::move(options.onComplete);
  for (auto& p : props) {
    auto it = registry().find(p.name);
    if (it == registry().end()) {
      log::write("[tween] ", "unknown property '" + p.name + "'");
      // The other properties go on. A tween left with no channels still runs its time and calls
      // its completion.
      continue;
    }
    // The 0 is a placeholder until the first active step. The accessors are copied, so registering
    // the name again affects later tweens only.
    tw->channels.push_back({p.name, 0, p.to, it->second.get, it->second.set});
  }
  // Replace running tweens of the same properties on the same object.
  for (auto& other : tweens_) {
    // This happens at once even if the new tween has a delay; until it starts, neither tween
    // drives the property.
    if (other->dead || other->key != tw->key) continue;
    auto& ch = other->channels;
    ch.erase(std::remove_if(ch.begin(), ch.end(),
                            [&](const Channel& c) {
                              return std::any_of(
                                  tw->channels.begin(), tw->channels.end(),
                                  [&](const Channel& n) { return n.name == c.name; });
                            }),
             ch.end());
    if (ch.empty()) other->dead = true;
  }
  tweens_.push_back(tw);
  return tw->id;
}

void TweenEngine::killTweensOf(const DisplayObject* target) {
  for (auto& t : tweens_)
    if (t->key == target) t->dead = true;
}

void TweenEngine::kill(TweenId id) {
  for (auto& t : tweens_)
    if (t->id == id) t->dead = true;
}

bool TweenEngine::isTweening(const DisplayObject* target) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const std::shared_ptr<Tween>& t) { return !t->dead && t->key == target; });
}

bool TweenEngine::running(TweenId id) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const std::shared_ptr<Tween>& t) { return !t->dead && t->id == id; });
}

void TweenEngine::step(double nowMs) {
  auto snapshot = tweens_;  // completions may add tweens; they start next step
  std::vector<std::function<void()>> completions;
  for (auto& tw : snapshot) {
    if (tw->dead) continue;
    // The lock keeps the object alive through the setters and the completion. If the object is
    // already gone, the tween ends without its completion.
    auto target = tw->target.lock();
    if (!target) {
      tw->dead = true;
      continue;
    }
    if (nowMs < tw->startMs) continue;
    if (!tw->started) {
      tw->started = true;
      // Reading the start values this late lets a delayed tween begin from wherever the property
      // stands when the delay ends.
      for (auto& c : tw->channels) c.from = c.get(*target);
    }
    // A zero duration counts as finished, which also avoids dividing by zero.
    double t = tw->durationMs <= 0 ? 1 : (nowMs - tw->startMs) / tw->durationMs;
    bool done = t >= 1;
    double k = done ? 1 : applyEase(tw->ease, t);
    // From 100 to 200 over 1000 ms with QuadOut, 500 ms gives k = 0.75 and the value 175. The last
    // step writes the goal itself, free of rounding.
    for (auto& c : tw->channels) c.set(*target, done ? c.to : c.from + (c.to - c.from) * k);
    target->touchContent();
    if (done) {
      // Marked before the completion runs, so isTweening() no longer counts this tween there and a
      // new to() passes over it.
      tw->dead = true;
      if (tw->onComplete) {
        // Run now, in order; a completion may replace tweens that come later in this step.
        auto fn = std::move(tw->onComplete);
        fn();
      }
    }
  }
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                               [](const std::shared_ptr<Tween>& t) { return t->dead; }),
                tweens_.end());
}

TweenId flyIn(const DisplayObjectPtr& obj, double seconds, Ease ease, FlyFrom from) {
  auto* rt = Runtime::current();
  if (!obj || !rt) return 0;
  Rect b = obj->getBounds(nullptr);
  // The resting place must be saved before the switch moves the object, as it is the goal of the
  // tween.
  double tx = obj->x, ty = obj->y;
  switch (from) {
    case FlyFrom::Left:
      // Bounds from 200 to 300 shift x by -300 here, or by 1280 - 200 = 1080 for Right.
      obj->x -= b.right();
      break;
    case FlyFrom::Right:
      obj->x += Stage::kWidth - b.x;
      break;
    case FlyFrom::Top:
      obj->y -= b.bottom();
      break;
    case FlyFrom::Bottom:
      obj->y += Stage::kHeight - b.y;
      break;
  }
  // Both axes are tweened though only one was moved, so older tweens of either are replaced.
  return rt->tweens().to(obj, seconds, {{"x", tx}, {"y", ty}}, {0, ease, {}});
}

TweenId zoomIn(const DisplayObjectPtr& obj, double seconds, Ease ease) {
  auto* rt = Runtime::current();
  if (!obj || !rt) return 0;
  // The scale at the time of the call becomes the goal, so set the final scale first.
  double sx = obj->scaleX, sy = obj->scaleY;
  obj->scaleX = obj->scaleY = 0;
  return rt->tweens().to(obj, seconds, {{"scaleX", sx}, {"scaleY", sy}}, {0, ease, {}});
}

}  // namespace rt
