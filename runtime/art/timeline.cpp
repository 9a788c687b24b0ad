/*
 * Works out where an instance stands on a given frame and builds display objects from symbols. An
 * animated symbol becomes spans, each with a factory that makes the object and, where needed, an
 * animator that updates it; a one-frame symbol becomes plain children. Both go through the same
 * placing step, with masks attached by name afterwards.
 */
#include "runtime/art/timeline.hpp"

#include <algorithm>
#include <set>

#include "runtime/art/library_impl.hpp"

namespace rt::art {

// Expects t from 0 to 1 and keeps both ends fixed. At t 0.5, In gives 0.25 and Out gives 0.75; the
// two halves of InOut meet at 0.5.
double easeValue(Ease ease, double t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::In:
      return t * t;
    case Ease::Out:
      return t * (2 - t);
    case Ease::InOut:
      return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
  }
  return t;
}

// Needs at least one key, in increasing frame order. With x 0 at frame 1, x 100 at frame 11 and a
// linear tween, frame 6 gives u = 5/10 and x = 50. Without a tween, or after the last key, the
// transform simply holds.
Transform transformAt(const Run& run, int frame) {
  const auto& keys = run.keys;
  auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                               [](int f, const Key& k) { return f < k.at; });
  if (next == keys.begin()) return keys.front().t;
  const Key& k = *(next - 1);
  if (!k.tween || next == keys.end()) return k.t;
  const Key& n = *next;
  double u =
      easeValue(k.ease, static_cast<double>(frame - k.at) / static_cast<double>(n.at - k.at));
  auto mix = [u](double a, double b) { return a + (b - a) * u; };
  Transform t;
  t.x = mix(k.t.x, n.t.x);
  t.y = mix(k.t.y, n.t.y);
  t.scaleX = mix(k.t.scaleX, n.t.scaleX);
  t.scaleY = mix(k.t.scaleY, n.t.scaleY);
  // Rotation blends as a plain number, not the shorter way round: 350 to 10 passes through 180.
  t.rotation = mix(k.t.rotation, n.t.rotation);
  t.alpha = mix(k.t.alpha, n.t.alpha);
  // Visibility is not blended; it switches on the next key's own frame.
  t.visible = k.t.visible;
  return t;
}

void setTransform(DisplayObject& obj, const Transform& t, bool withVisible) {
  obj.x = t.x;
  obj.y = t.y;
  obj.scaleX = t.scaleX;
  obj.scaleY = t.scaleY;
  obj.rotation = t.rotation;
  obj.alpha = t.alpha;
  if (withVisible) obj.visible = t.visible;
}

bool showsTransform(const DisplayObject& obj, const Transform& t, bool withVisible) {
  return obj.x == t.x && obj.y == t.y && obj.scaleX == t.scaleX && obj.scaleY == t.scaleY &&
         obj.rotation == t.rotation && obj.alpha == t.alpha &&
         (!withVisible || obj.visible == t.visible);
}

namespace {

struct Placed {
  int depth;
  const Run* run;
};

// Runs in the order their spans are added: runs that mask others first, so that a masked
// object finds its mask already on the frame when it is made.
std::vector<Placed> spanOrder(const Symbol& s) {
  std::set<std::string, std::less<>> masks;
  for (auto& l : s.layers)
    for (auto& r : l.runs)
      if (!r.mask.empty()) masks.insert(r.mask);
  std::vector<Placed> out;
  for (std::size_t i = 0; i < s.layers.size(); ++i)
    for (auto& r : s.layers[i].runs) out.push_back({static_cast<int>(i), &r});
  // Stable, so layer order holds within both groups. Depth is not affected, because each entry
  // carries its layer index along.
  std::stable_partition(out.begin(), out.end(),
                        [&](const Placed& p) { return masks.count(p.run->name) > 0; });
  return out;
}

// Whether a tween of the run changes its object's scale.
bool tweensScale(const Run& run) {
  for (std::size_t i = 0; i + 1 < run.keys.size(); ++i) {
    const Key& k = run.keys[i];
    const Key& n = run.keys[i + 1];
    if (k.tween && (k.t.scaleX != n.t.scaleX || k.t.scaleY != n.t.scaleY)) return true;
  }
  return false;
}

void applyMask(DisplayObject& obj, const DisplayObjectContainer& parent, const std::string& mask) {
  DisplayObjectPtr m = parent.getChildByName(mask);
  // The animator calls this again and again, so an unchanged mask is not set anew.
  if (obj.mask() != m) obj.setMask(m);
}

// The timeline's hold on a run's object: it sets the keyframed transform on every arrival
// until code changes the transform itself, from when on code owns it (for the rest of the
// object's stay).
struct Driver {
  // Weak, so the timeline does not keep a removed object alive.
  std::weak_ptr<DisplayObject> object;
  Transform last;
  bool released = false;
};

}  // namespace

DisplayObjectPtr Library::Impl::place(const Run& run) {
  DisplayObjectPtr obj = make(*target(run), run.name);
  obj->name = run.name;
  setTransform(*obj, run.keys.front().t, true);
  if (run.glow) obj->filters = {*run.glow};
  if (run.cacheAsBitmap) obj->cacheAsBitmap = true;
  obj->scaleTweened = tweensScale(run);
  if (run.mouseEnabled) obj->mouseEnabled = *run.mouseEnabled;
  if (run.buttonMode) obj->buttonMode = *run.buttonMode;
  return obj;
}

void Library::Impl::fillTimeline(AnimatedSprite& target, const Symbol& s) {
  if (!s.isContainer())
    throw ArtError("symbol '" + s.name + "' is a " + kindName(s.kind) +
                   ", not a sprite or animated symbol");
  target.symbol = s.name;
  target.setTotalFrames(s.frames);
  for (auto& l : s.labels) target.addLabel(l.name, l.frame);
  for (int f : s.stops) target.addFrameScript(f, [&target] { target.stop(); });
  // Captured by the closures below so that this Impl lives as long as the spans that use it.
  std::shared_ptr<Impl> self = shared_from_this();
  for (const Placed& p : spanOrder(s)) {
    const Run* run = p.run;
    AnimatedSprite* parent = &target;  // spans live in the parent, so it outlives them
    AnimatedSprite::Factory make = [self, run, parent]() -> DisplayObjectPtr {
      DisplayObjectPtr obj = self->place(*run);
      if (!run->mask.empty()) applyMask(*obj, *parent, run->mask);
      return obj;
    };
    AnimatedSprite::Animator animate;
    if (run->animated() || !run->mask.empty()) {
      auto driver = std::make_shared<Driver>();
      // If no key changes visibility, the timeline leaves it alone after placing, and code that
      // hides the object does not thereby take over the transform.
      bool withVisible = run->animatesVisible();
      animate = [self, run, parent, driver, withVisible](DisplayObject& obj, int frame) {
        if (run->animated()) {
          // A different object means the instance was made anew, so the timeline takes hold again.
          // For the same object, any difference from the transform last set here is taken as a
          // change by code.
          if (driver->object.lock().get() != &obj) {
            driver->object = obj.weak_from_this();
            driver->released = false;
          } else if (!driver->released && !showsTransform(obj, driver->last, withVisible)) {
            driver->released = true;
          }
          if (!driver->released) {
            driver->last = transformAt(*run, frame);
            setTransform(obj, driver->last, withVisible);
          }
        }
        // The mask may be a new object after one of its own keyframes.
        if (!run->mask.empty() && obj.parent() == parent) applyMask(obj, *parent, run->mask);
      };
    }
    target.addSpan(p.depth, run->first, run->last, std::move(make), std::move(animate));
  }
}

void Library::Impl::fillChildren(Sprite& target, const Symbol& s) {
  if (!s.isContainer())
    throw ArtError("symbol '" + s.name + "' is a " + kindName(s.kind) +
                   ", not a sprite or animated symbol");
  if (s.frames > 1)
    throw ArtError("symbol '" + s.name + "' has " + std::to_string(s.frames) +
                   " frames; it needs an AnimatedSprite");
  target.symbol = s.name;
  // Masks wait for the second loop, since a mask may sit on a later layer than the object it
  // covers.
  std::vector<std::pair<const Run*, DisplayObjectPtr>> made;
  for (auto& l : s.layers)
    for (auto& r : l.runs)
      if (r.first == 1) {
        made.emplace_back(&r, place(r));
        target.addChild(made.back().second);
      }
  for (auto& [run, obj] : made)
    if (!run->mask.empty()) applyMask(*obj, target, run->mask);
}

}  // namespace rt::art
