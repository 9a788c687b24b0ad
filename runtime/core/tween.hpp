#pragma once
// Tweens of numeric properties of display objects over time.
//
// A new tween of a property of an object replaces the running tween of that property on that
// object when it is made: the old tween stops driving that property, and a tween left with no
// properties is dropped without its completion. Tweens of other properties go on.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/core/display_object.hpp"

namespace rt {

enum class Ease {
  Default,
  Linear,
  QuadIn,
  QuadOut,
  QuadInOut,
  ElasticIn,
  ElasticOut,
  ElasticInOut,
  BackOut
};

// Progress 0..1 to eased progress (the elastic ones overshoot).
double applyEase(Ease ease, double t);

struct TweenProp {
  std::string name;
  double to;
};

struct TweenOptions {
  double delaySeconds = 0;
  Ease ease = Ease::Default;
  std::function<void()> onComplete;
};

using TweenId = std::uint64_t;

class TweenEngine {
 public:
  explicit TweenEngine(std::function<double()> nowMs) : now_(std::move(nowMs)) {}

  TweenId to(const DisplayObjectPtr& target, double seconds, std::vector<TweenProp> props,
             TweenOptions options = {});
  // Stops every tween of the object; no completion comes.
  void killTweensOf(const DisplayObject* target);
  void kill(TweenId id);
  bool isTweening(const DisplayObject* target) const;
  bool running(TweenId id) const;
  std::size_t size() const { return tweens_.size(); }

  void step(double nowMs);

  // Any numeric property can be tweened once it has a name. x, y, scaleX, scaleY, rotation,
  // alpha (and width, height) are known from the start.
  using Getter = std::function<double(DisplayObject&)>;
  using Setter = std::function<void(DisplayObject&, double)>;
  static void registerProperty(const std::string& name, Getter get, Setter set);

 private:
  struct Channel {
    std::string name;
    double from = 0, to = 0;
    Getter get;
    Setter set;
  };
  struct Tween {
    TweenId id;
    std::weak_ptr<DisplayObject> target;
    const DisplayObject* key;
    double startMs, durationMs;
    Ease ease;
    std::function<void()> onComplete;
    std::vector<Channel> channels;
    bool started = false;
    bool dead = false;
  };

  std::function<double()> now_;
  TweenId nextId_ = 1;
  std::vector<std::shared_ptr<Tween>> tweens_;
};

// Entrance transitions.
enum class FlyFrom { Left, Right, Top, Bottom };
// The object starts outside the stage on that side and moves to where it stands now.
TweenId flyIn(const DisplayObjectPtr& obj, double seconds, Ease ease, FlyFrom from = FlyFrom::Left);
// The object grows from nothing to its present scale.
TweenId zoomIn(const DisplayObjectPtr& obj, double seconds, Ease ease);

}  // namespace rt
