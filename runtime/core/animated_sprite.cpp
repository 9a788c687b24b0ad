/*
 * Moves a playhead, current_, over a timeline and makes the child list follow it. Jumps, single
 * steps and playing ticks meet in arrive, which rebuilds the children through buildFrame when the
 * frame changes and then runs the frame's action. The spans remember which child they made, so a
 * child is kept, animated or removed as the playhead moves. Until the first arrival counts,
 * pendingArrival_ makes tickFrame run the current frame's action instead of stepping.
 */
#include "runtime/core/animated_sprite.hpp"

#include <algorithm>

#include "runtime/core/log.hpp"

namespace rt {

AnimatedSprite::AnimatedSprite() = default;

// More than one frame starts playback by itself, until a call such as play, stop or a numbered
// jump has set playingSet_; from then on the caller's choice stands.
void AnimatedSprite::setTotalFrames(int n) {
  total_ = std::max(1, n);
  if (!playingSet_) playing_ = total_ > 1;
}

// The frame is clamped to the total known now, so the total has to be set first: with total_ at 1,
// a label for frame 10 is stored on frame 1. The stable sort keeps labels that share a frame in
// the order they were added.
void AnimatedSprite::addLabel(std::string name, int frame) {
  labels_.push_back({std::move(name), clampFrame(frame)});
  std::stable_sort(labels_.begin(), labels_.end(),
                   [](const Label& a, const Label& b) { return a.frame < b.frame; });
}

void AnimatedSprite::addSpan(int depth, int first, int last, Factory make, Animator animate) {
  spans_.push_back({depth, first, last, std::move(make), std::move(animate), {}, false});
  if (first > total_ || last > total_) setTotalFrames(std::max(first, last));
  // A span that covers the current frame gets its child at once, without waiting for an arrival.
  // This also calls the animators of the other live spans again.
  if (first <= current_ && current_ <= last) buildFrame(current_);
}

void AnimatedSprite::addFrameScript(int frame, Action action) {
  if (action)
    actions_[frame] = std::move(action);
  else
    actions_.erase(frame);
}

int AnimatedSprite::clampFrame(int frame) const { return std::clamp(frame, 1, total_); }

int AnimatedSprite::frameOf(std::string_view label) const {
  for (auto& l : labels_)
    if (l.name == label) return l.frame;
  return 0;
}

int AnimatedSprite::resolve(std::string_view label) const {
  int f = frameOf(label);
  if (f == 0) log::write("[runtime] ", "no frame labelled '" + std::string(label) + "' in " + name);
  return f;
}

// Labels are sorted by frame, so the last match is the nearest: with labels on 1 and 5 and the
// playhead on 7, the one on 5 wins.
std::string AnimatedSprite::currentLabel() const {
  std::string found;
  for (auto& l : labels_)
    if (l.frame <= current_) found = l.name;
  return found;
}

std::string AnimatedSprite::currentFrameLabel() const {
  for (auto& l : labels_)
    if (l.frame == current_) return l.name;
  return {};
}

void AnimatedSprite::buildFrame(int frame) {
  // Remove children whose frames do not include this one.
  for (auto& s : spans_) {
    bool lives = s.first <= frame && frame <= s.last;
    if (lives) continue;
    if (auto inst = s.instance.lock(); inst && inst->parent() == this) removeChild(inst.get());
    s.instance.reset();
    // Clearing the flag is what lets the factory run again on the next entry.
    s.made = false;
  }
  // Create those that start living here, keep the others, and animate.
  for (std::size_t i = 0; i < spans_.size(); ++i) {
    Span& s = spans_[i];
    if (s.first > frame || frame > s.last) continue;
    DisplayObjectPtr inst = s.instance.lock();
    if (!s.made) {
      // Set before the factory runs and kept even when it returns null or code removes the child
      // later, so nothing is made again during this stay.
      s.made = true;
      inst = s.make ? s.make() : nullptr;
      if (!inst) continue;
      inst->timelineDepth_ = s.depth;
      if (s.animate) s.animate(*inst, frame);
      // Above every timeline child of lower or equal depth, below deeper ones and code's children.
      const auto& kids = children();
      // With children at depths 0, 2 and -1 (code's child), a new depth 2 passes the first two and
      // stops at index 2, just below code's child.
      std::size_t at = kids.size();
      for (std::size_t k = 0; k < kids.size(); ++k) {
        int d = kids[k]->timelineDepth_;
        if (d < 0 || d > s.depth) {
          at = k;
          break;
        }
      }
      int depth = s.depth;
      insertAt(inst, at);
      // If the object came from another parent, insertAt detached it there and that reset its
      // depth to -1, so the depth is written again.
      inst->timelineDepth_ = depth;
      s.instance = inst;
    } else if (inst && inst->parent() == this && s.animate) {
      s.animate(*inst, frame);
    }
  }
  touchContent();
}

void AnimatedSprite::arrive(int frame, bool runAction) {
  frame = clampFrame(frame);
  pendingArrival_ = false;
  if (frame == current_) {
    if (!runAction) return;
  } else {
    current_ = frame;
    buildFrame(frame);
  }
  if (!runAction) return;
  auto it = actions_.find(frame);
  if (it == actions_.end()) return;
  Action action = it->second;  // the action may replace itself
  action();
}

void AnimatedSprite::play() {
  playing_ = true;
  playingSet_ = true;
}

void AnimatedSprite::stop() {
  playing_ = false;
  playingSet_ = true;
}

// playing_ is set before arriving so that a stop() inside the frame's action has the last word.
// The pending flag is read first because arrive clears it.
void AnimatedSprite::gotoAndPlay(int frame) {
  playing_ = true;
  playingSet_ = true;
  frame = clampFrame(frame);
  bool pending = pendingArrival_;
  arrive(frame, frame != current_ || pending);
}

void AnimatedSprite::gotoAndStop(int frame) {
  playing_ = false;
  playingSet_ = true;
  frame = clampFrame(frame);
  bool pending = pendingArrival_;
  arrive(frame, frame != current_ || pending);
}

// An unknown label resolves to 0, which is no frame number; it is logged and the playhead and play
// state stay as they were.
void AnimatedSprite::gotoAndPlay(std::string_view label) {
  if (int f = resolve(label)) gotoAndPlay(f);
}

void AnimatedSprite::gotoAndStop(std::string_view label) {
  if (int f = resolve(label)) gotoAndStop(f);
}

// Always stops playback, but on the last frame nothing else happens: there is no wrap and no
// action.
void AnimatedSprite::nextFrame() {
  playing_ = false;
  playingSet_ = true;
  if (current_ < total_) arrive(current_ + 1, true);
}

void AnimatedSprite::prevFrame() {
  playing_ = false;
  playingSet_ = true;
  if (current_ > 1) arrive(current_ - 1, true);
}

void AnimatedSprite::tickFrame() {
  if (pendingArrival_) {
    pendingArrival_ = false;
    if (auto it = actions_.find(current_); it != actions_.end()) {
      Action action = it->second;
      action();
    }
    return;
  }
  if (!playing_ || total_ <= 1) return;
  arrive(current_ == total_ ? 1 : current_ + 1, true);
}

}  // namespace rt
