#pragma once
// A sprite with a timeline: numbered frames from 1, labels, frame actions, and children
// that live on ranges of frames.
//
// Rules:
// - A frame action runs each time the sprite arrives on its frame: by playing on to it, by a
//   jump to it from another frame, or by nextFrame/prevFrame. It does not run when the sprite
//   plays on from the frame on which it rests, nor when a jump names the frame it is on.
// - A new sprite stands on frame 1 with frame 1's children; its arrival on frame 1 is pending
//   and counts at its first tick on the stage (frame 1's action runs then, instead of a step),
//   or at once if a jump to frame 1 comes first. A jump to another frame cancels it.
// - A jump first builds the new frame's children (removing those that do not live on it,
//   creating those that start there), then runs the frame's action. If the action jumps again,
//   the inner jump completes (children and action) before the outer action goes on; nothing of
//   the outer arrival runs afterwards.
// - A timeline child that lives on consecutive frames is the same object on all of them; one
//   that starts on a keyframe is new; leaving its frames removes it. A timeline child that code
//   removed stays removed until its frames are entered again from outside them.
// - Playing past the last frame wraps to frame 1. A one-frame sprite never steps.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "runtime/core/container.hpp"

namespace rt {

class AnimatedSprite : public Sprite {
 public:
  using Action = std::function<void()>;
  using Factory = std::function<DisplayObjectPtr()>;
  // Sets the child's properties for a frame (keyframe tweens). Called on every arrival.
  using Animator = std::function<void(DisplayObject&, int frame)>;

  struct Label {
    std::string name;
    int frame;
  };

  AnimatedSprite();

  // ---- Timeline building (the art loader and tests) ----
  void setTotalFrames(int n);
  void addLabel(std::string name, int frame);
  // One child on frames first..last (inclusive) at a depth (lower depths are drawn below).
  void addSpan(int depth, int first, int last, Factory make, Animator animate = {});

  // ---- Frame actions (game code) ----
  // One action per frame; a later call replaces it; an empty action clears it.
  void addFrameScript(int frame, Action action);

  // ---- Playhead ----
  int currentFrame() const { return current_; }
  int totalFrames() const { return total_; }
  // The label of the current frame, or of the nearest labelled frame before it ("" if none).
  std::string currentLabel() const;
  // Label exactly on the current frame, or "".
  std::string currentFrameLabel() const;
  const std::vector<Label>& labels() const { return labels_; }
  // Frame number of a label, or 0.
  int frameOf(std::string_view label) const;
  bool isPlaying() const { return playing_; }

  void play();
  void stop();
  void gotoAndPlay(int frame);
  void gotoAndPlay(std::string_view label);
  void gotoAndStop(int frame);
  void gotoAndStop(std::string_view label);
  void nextFrame();
  void prevFrame();

  // ---- Runtime ----
  // One display frame: the pending first arrival, or a step when playing.
  void tickFrame();

  const char* typeName() const override { return "AnimatedSprite"; }

 private:
  struct Span {
    int depth, first, last;
    Factory make;
    Animator animate;
    std::weak_ptr<DisplayObject> instance;
    bool made = false;  // instance made for the current stay on its frames
  };
  void arrive(int frame, bool runAction);
  void buildFrame(int frame);
  int clampFrame(int frame) const;
  int resolve(std::string_view label) const;

  int total_ = 1;
  int current_ = 1;
  bool playing_ = false;
  bool pendingArrival_ = true;
  bool playingSet_ = false;
  std::vector<Label> labels_;
  std::vector<Span> spans_;
  std::map<int, Action> actions_;
};

using AnimatedSpritePtr = std::shared_ptr<AnimatedSprite>;

}  // namespace rt
