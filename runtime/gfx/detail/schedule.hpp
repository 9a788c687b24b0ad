#pragma once
// Which pictures a frame makes. Whatever can be seen is made; a picture that cannot be seen
// (entirely under an opaque picture drawn above it, or asked for ahead of being shown) is made
// only while the frame's work stays within a budget, and waits for later frames otherwise, so
// that what a cover or a request hides is ready when it is shown without one frame doing it all.
// A big picture drawn from its content is made a band of rows at a time, a big layer piece by
// piece, so that no frame pays for one of them whole. While a renderer has shown nothing yet,
// what can be seen may be spread over frames the same way (the picture is then not ready).
#include <chrono>
#include <cstdint>
#include <vector>

#include "runtime/gfx/detail/scene.hpp"

namespace rt::detail {

struct Budget {
  // Hidden pictures wait once the frame's pictures come to this many pixels; a picture that is
  // larger on its own is made in a frame that has made little else (under half the pixels and a
  // quarter of the time).
  std::int64_t pixels = 0;
  // ... or once the frame's render has taken this long.
  double ms = 0;
};

// Whether `now` replaces what `last` showed: under a quarter of the stage is covered by
// pictures of objects that were on it before (a new screen at once, with no cover).
bool replacesThePicture(const std::vector<Item>& last, const std::vector<Item>& now,
                        const IRect& bounds);

class FrameWork {
 public:
  FrameWork(SceneBuilder& builder, const BuildStats& stats, Budget budget,
            std::chrono::steady_clock::time_point start);

  // Makes the pictures `items` shows inside `bounds` and leaves out those that opaque pictures
  // above them hide, making the hidden ones as the budget allows. With `spread`, what can be
  // seen is made within the budget too, and what is left is counted as missing.
  void show(std::vector<Item>& items, const IRect& bounds, bool spread = false);
  // Makes pictures that nothing shows yet, as the budget allows.
  void prepare(std::vector<Item>& items);

  int prepared() const { return prepared_; }  // hidden pictures made
  int waiting() const { return waiting_; }    // hidden pictures left for later frames
  int bands() const { return bands_; }        // bands of big pictures drawn
  int missing() const { return missing_; }    // pictures that show, left for later (spread)

 private:
  bool affords(std::int64_t cost) const;
  // Makes the item as the budget allows; true once it is made.
  bool makeHidden(Item& it);
  std::int64_t bandPixels() const { return budget_.pixels / 6; }

  SceneBuilder& builder_;
  const BuildStats& stats_;
  Budget budget_;
  std::chrono::steady_clock::time_point start_;
  int prepared_ = 0, waiting_ = 0, bands_ = 0, missing_ = 0;
};

}  // namespace rt::detail
