#pragma once
// The display list flattened into pictures: each item is one finished raster placed on the
// target at a whole-pixel position with an opacity. Groups that need their own layer (group
// alpha, masks, filters, cached subtrees) become one item holding that layer.
#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_set>
#include <vector>

#include "runtime/core/container.hpp"
#include "runtime/gfx/detail/irect.hpp"
#include "runtime/gfx/detail/raster.hpp"
#include "runtime/gfx/detail/render_cache.hpp"

namespace rt {
class Drawable;
}

namespace rt::detail {

class Bands;

struct Item {
  const DisplayObject* obj = nullptr;
  RasterPtr raster;  // null while the picture is still to be made (job)
  int x = 0, y = 0;
  double alpha = 1;
  int w = 0, h = 0;
  int job = -1;  // the builder's work that makes the picture, until it is made
  IRect rect() const { return {x, y, w, h}; }
  bool made() const { return job < 0; }
};

struct BuildStats {
  int rasters = 0;          // content pictures drawn from their content
  int turned = 0;           // rotated or skewed pictures resampled from an upright one
  int layers = 0;           // layers composed
  int layersUpdated = 0;    // layers drawn again in place, only where they changed
  std::int64_t pixels = 0;  // area of the pictures drawn, turned and composed
};

// Transforms are quantised before drawing so that a picture depends on nothing but its key:
// the linear part to 1/kLinearSteps, the translation to 1/kPhaseSteps pixel.
constexpr int kLinearSteps = 1024;
constexpr int kPhaseSteps = 4;
// Content pictures larger than this (device pixels) are placed on whole pixels, phase 0: the
// size of screens, curtains and backgrounds, where a quarter pixel cannot be seen but every
// phase would cost a megabyte and milliseconds; small things keep their smooth motion.
constexpr double kWholePixelArea = 512.0 * 512.0;

class SceneBuilder {
 public:
  // `cache` null: nothing is reused or kept. `target` is the pixel area that is drawn. With
  // `later`, pictures not kept are left to make (Item::job) until make() is asked for them.
  SceneBuilder(RenderCache* cache, IRect target, BuildStats* stats = nullptr, bool later = false);

  // Pictures of `root` and its subtree in drawing order; `device` maps the root's local space
  // to target pixels and `alpha` is its opacity. With forceVisible the root's own visible flag
  // is ignored.
  std::vector<Item> build(const DisplayObject& root, const Matrix& device, double alpha,
                          bool forceVisible);
  // Makes the item's picture (and the pictures a layer is made of) if it is still to be made.
  void make(Item& it);
  // About how many pixels making it takes (0 once made).
  std::int64_t cost(const Item& it) const;

  // Pictures drawn from their content may be made a band of rows at a time, kept in `bands`
  // between frames; a picture begun in bands is finished from them when made whole. A turned
  // picture's bands draw its upright picture, and its last step is the turn.
  void keepBandsIn(Bands* bands) { bands_ = bands; }
  // The width of the item's (or its upright) picture when it may be drawn in bands, 0 otherwise.
  int bandWidth(const Item& it) const;
  int rowsToDraw(const Item& it);
  // Pixels of the step after the last band: the turn of a turned picture, none otherwise.
  std::int64_t finishCost(const Item& it) const;
  // Draws its next `rows` rows, or once they are all drawn, makes the item.
  void makeBand(Item& it, int rows);
  // A layer still to be made: the pictures it is made of (empty for other items).
  std::vector<Item*> piecesOf(Item& it);

 private:
  enum Role { Child, Root, MaskRoot };
  void collectMasks(const DisplayObject& o);
  void visit(const DisplayObject& o, const Matrix& device, double alpha, Role role,
             const IRect& cull, std::vector<Item>& out);
  void content(const DisplayObject& o, const Drawable& d, const Matrix& device, double alpha,
               const IRect& cull, std::vector<Item>& out);
  void layer(const DisplayObject& o, const Drawable* d, const DisplayObjectContainer* c,
             const Matrix& device, double alpha, const IRect& cull, std::vector<Item>& out);
  // The work of one picture left for later: an object's content or a layer.
  struct Job {
    const DisplayObject* o = nullptr;
    const Drawable* d = nullptr;  // content: what is drawn
    Rect cb;
    LeafKey key;
    Matrix q;
    IRect rel;
    bool layer = false;  // layer: what it is made of
    std::vector<Item> sub, mask;
    bool masked = false;
    IRect u;
    std::int64_t cost = 0;
  };
  void add(const DisplayObject& o, const IRect& at, double alpha, Job job, std::vector<Item>& out);
  RasterPtr makeLeaf(const Job& j);
  bool drawsStraight(const Job& j) const;
  // What a job's bands draw: its own picture, or for a turned picture the upright one it is
  // resampled from (the turn is then a blit).
  struct BandTarget {
    LeafKey key;
    Matrix q;
    IRect rel;
    bool upright = false;
  };
  std::optional<BandTarget> bandTarget(const Job& j) const;
  void drawRows(const Drawable& d, const Matrix& q, const IRect& rel, const Surface& surf, int y,
                int rows);
  RasterPtr makeLayer(Job& j);
  // The kept picture for `k` (shared content's, or the object's own) and keeping one.
  RasterPtr find(const DisplayObject& o, const Drawable& d, const LeafKey& k);
  void put(const DisplayObject& o, const Drawable& d, const LeafKey& k, const RasterPtr& r);
  // The content's picture for `key` (q, placed at rel), drawn or turned from an upright one.
  RasterPtr rasterise(const DisplayObject& o, const Drawable& d, const Rect& cb, const LeafKey& key,
                      const Matrix& q, const IRect& rel);
  RasterPtr drawn(const Drawable& d, const Matrix& q, const IRect& rel);
  RasterPtr turned(const DisplayObject& o, const Drawable& d, const Rect& cb, const LeafKey& key,
                   const Matrix& q, const IRect& rel);
  // Whether the picture of a scale tween (key.tweened) is resampled: its upright picture is
  // kept, or may be made now; otherwise it is drawn straight.
  bool tweenedPicture(const DisplayObject& o, const Drawable& d, const Rect& cb, const LeafKey& key,
                      const Matrix& q);
  // Marks the upright picture that a resampled picture comes from as used; whether it is kept.
  bool keepUpright(const DisplayObject& o, const Drawable& d, const LeafKey& key, const Matrix& q,
                   bool bitmap);
  // Whole pixels covering r, with a pixel of margin for antialiasing.
  static IRect pixelBox(const Rect& r);
  // Draws the layer's pictures into `area` (layer pixels) of its surface; an area of a fresh
  // surface is drawn over nothing, one updated in place (or a part) is cleared first.
  static void paintLayer(const Surface& surf, const std::vector<Item>& sub, const IRect& u,
                         const IRect& area, bool inPlace = false);
  static void maskLayer(const Surface& surf, const std::vector<Item>& mask, const IRect& u,
                        const IRect& area);
  RasterPtr updateLayer(const DisplayObject& o, const LayerKey& key, const std::vector<Item>& sub,
                        const std::vector<Item>& mask, const IRect& u);

  RenderCache* cache_;
  IRect target_;
  BuildStats* stats_;
  bool later_;
  std::deque<Job> jobs_;
  Bands* bands_ = nullptr;
  std::int64_t maxArea_;
  bool forceVisible_ = false;
  int tweenUprights_ = 0;  // upright pictures for scale tweens asked for in this build
  Matrix deviceFromStage_;
  std::unordered_set<const DisplayObject*> masks_;
  std::vector<const DisplayObject*> maskStack_;
};

IRect boundsOf(const std::vector<Item>& items);

}  // namespace rt::detail
