#pragma once
// Draws the display list into the 1280 x 768 stage picture, keeping what did not change.
//
// What cannot be seen is not drawn when it first appears: an object entirely under an opaque
// picture above it (a curtain, a loading screen) has its picture made in later frames, a few
// at a time within a per-frame budget, so that it is ready when the cover goes. What the game
// is about to show can be asked for ahead (prepare), within the same budget. A big picture is
// made a band of rows at a time over several frames and used once it is whole (pixel for
// pixel the picture drawn at once, but for rounding). A renderer that has shown nothing yet may
// spread its first picture over frames the same way (spreadFirstPicture): until it is whole,
// render() shows nothing new and ready() is false; so may a frame whose new objects replace
// the whole picture, for a frame or two (holdForNewPicture).
//
// Every object's content is rasterised once per content version and transform (the linear
// part quantised to 1/1024, the position to a quarter pixel, or to a whole pixel for a picture
// over 512 x 512) and then only placed, content shared by several objects (one drawing) once
// for all of them; groups that need a layer of their own (alpha on a container with children,
// a mask, filters, cacheAsBitmap) keep that layer while nothing in it changes. Each frame repaints
// only the areas where the placed pictures differ from the last frame, so the picture is always the
// one a fresh renderer would draw.
//
// Masks: an object with a mask shows only where the mask's subtree draws, its alpha scaling the
// object's. The mask is placed by its own stage transform, on the display list or not, and is
// never drawn itself (also while what it masks is hidden); a hidden mask shows nothing.
// Filters are drawn before the mask cuts. A layer whose pictures are those of last frame or
// newer versions of the same bitmaps (whose changed areas are known) is drawn again only in
// those areas, so a brush wiping a full-stage mask costs its own box. Group alpha: a container with
// children and alpha below 1 is drawn flattened first, then faded as one picture.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/core/display_object.hpp"
#include "runtime/device/pixels.hpp"
#include "runtime/gfx/blend_mode.hpp"

namespace rt {

struct RenderStats {
  int items = 0;          // pictures placed on the stage
  int rastersMade = 0;    // object pictures drawn from their content this frame
  int rastersTurned = 0;  // rotated or skewed pictures resampled from an upright picture
  int layersMade = 0;     // group layers composed this frame
  int layersUpdated = 0;  // kept layers drawn again only where they changed (a wiped mask)
  // Pictures that could not be seen yet, made ahead of being shown (within the budget), and
  // those left for later frames.
  int picturesPrepared = 0;
  int picturesWaiting = 0;
  int bandsDrawn = 0;           // bands of big pictures drawn (a picture is made in several)
  int picturesMissing = 0;      // pictures of a first picture still in the making
  std::int64_t pixelsMade = 0;  // area of every picture drawn, turned or composed this frame
  std::int64_t repaintedPixels = 0;
  std::size_t cacheBytes = 0;      // kept after the frame
  std::size_t cachePeakBytes = 0;  // the most kept while the frame was drawn
};

class StageRenderer {
 public:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 768;

  struct Options {
    // False: nothing is kept between frames and every frame is drawn afresh (reference).
    bool retain = true;
    // Plain 0xAARRGGBB under everything.
    std::uint32_t background = 0xFFFFFFFF;
    // Kept pictures beyond this are dropped, least recently used first (never those of the
    // frame being drawn). Over the bot's whole play one frame's pictures take 21 MB at the
    // median, 33 MB at the 99th percentile and 41 MB at most (a level under the loading
    // screen): 40 MB keeps a quarter over the 99th percentile for recent frames and makes
    // about 8 % more pictures than no limit at all.
    std::size_t cacheBudgetBytes = std::size_t(40) << 20;
    // Pictures that cannot be seen yet are made while a frame's pictures stay under this many
    // pixels (one larger picture in a frame that has made little else) and its render under
    // this many milliseconds; the rest wait for later frames.
    std::int64_t prepareBudgetPixels = 500'000;
    double prepareBudgetMs = 5;
    // Until a first whole picture is drawn, what shows is made within the same budget too,
    // over as many frames as it takes (render() leaves the picture as it was meanwhile).
    bool spreadFirstPicture = false;
    // A frame that replaces a still picture (the last frame repainted under a sixteenth of the
    // stage) with new objects (a new screen at once) and has more to make than the budget
    // allows keeps the last picture for up to this many frames while its pictures are made.
    int holdForNewPicture = 0;
  };

  StageRenderer();
  explicit StageRenderer(Options options);
  ~StageRenderer();
  StageRenderer(const StageRenderer&) = delete;
  StageRenderer& operator=(const StageRenderer&) = delete;

  // Draws the stage (or any root, placed by its own transform) and returns the picture; it
  // stays valid until the next call. `spentMs`: what the frame took before its picture (the
  // tick), counted against the budget.
  const PixelBuffer& render(const DisplayObject& stage, double spentMs = 0);
  // The same, always drawing the whole picture (a screenshot, a picture drawn once).
  const PixelBuffer& renderWhole(const DisplayObject& stage);
  // False when the last render left its picture still in the making: the first picture, or a
  // new one held back (the picture stays the last one shown, nothing is repainted).
  bool ready() const;
  const PixelBuffer& frame() const;
  // Stage areas repainted by the last render.
  const std::vector<Rect>& repainted() const;
  const RenderStats& stats() const;
  // Makes the pictures of `root` (placed as a stage child at its own transform, shown or not)
  // in the next frames within the budget, so that it, or another copy of the same art, shows
  // without delay. The request is kept, and its pictures with it, for kPrepareFrames renders.
  void prepare(std::shared_ptr<const DisplayObject> root);
  static constexpr std::uint64_t kPrepareFrames = 600;
  // The next render repaints everything (cached pictures are kept).
  void invalidate();
  // Drops every kept picture.
  void clearCache();

 private:
  struct State;
  const PixelBuffer& draw(const DisplayObject& stage, bool whole, double spentMs);
  std::unique_ptr<State> s_;
};

// Draws `root` and its subtree over `target`'s pixels, with `m` mapping the root's local space
// to target pixels in place of its own position, scale and rotation, and `alpha` in place of its
// own alpha; the root is drawn even when hidden. Erase takes the drawn alpha out of the target.
void renderSubtree(const DisplayObject& root, PixelBuffer& target, const Matrix& m,
                   double alpha = 1, BlendMode blend = BlendMode::Normal);
// The same, touching only the whole target pixels inside `clip`.
void renderSubtree(const DisplayObject& root, PixelBuffer& target, const Matrix& m, double alpha,
                   BlendMode blend, const Rect& clip);

}  // namespace rt
