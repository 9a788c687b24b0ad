#pragma once
// Pictures kept between frames: per display object, its content rasterised per transform and
// its layers per exact description of what went into them; content that several objects show
// (one drawing shared by copies) is kept once per drawing and transform, for all of them.
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "runtime/core/display_object.hpp"
#include "runtime/core/filters.hpp"
#include "runtime/gfx/detail/irect.hpp"
#include "runtime/gfx/detail/raster.hpp"

namespace rt::detail {

// What an object's content raster depends on: its content and its quantised transform.
struct LeafKey {
  std::uint64_t version = 0;                // the object's content version; 0 for shared content
  std::int32_t a = 0, b = 0, c = 0, d = 0;  // linear part in 1/kLinearSteps
  std::int8_t px = 0, py = 0;               // translation phase in 1/kPhaseSteps pixel
  IRect clip;                               // part kept of a very large picture, or empty
  bool tweened = false;  // unturned, resampled from its upright picture (a scale tween)
  friend bool operator==(const LeafKey&, const LeafKey&) = default;
};

struct LeafKeyHash {
  std::size_t operator()(const LeafKey& k) const;
};

// One picture placed in a layer, relative to the layer's corner.
struct Placement {
  std::uint64_t serial = 0;
  int dx = 0, dy = 0;
  double alpha = 1;
  // What it takes to tell later how a new picture of the same thing differs (see knownChange).
  int w = 0, h = 0;
  std::uint64_t sourceId = 0, sourceVersion = 0;
  friend bool operator==(const Placement&, const Placement&) = default;
};

// Where the picture `now` may differ from the one `was` describes (raster-local), when that is
// known: the same picture, a layer updated in place from it, or a newer version of the same
// bitmap.
std::optional<IRect> knownChange(const Placement& was, const Raster& now);

// Everything a layer's pixels depend on.
struct LayerKey {
  int w = 0, h = 0;
  std::vector<Placement> content;
  FilterList filters;
  bool masked = false;
  std::vector<Placement> mask;
  friend bool operator==(const LayerKey&, const LayerKey&) = default;
};

class RenderCache {
 public:
  explicit RenderCache(std::size_t budgetBytes) : budget_(budgetBytes) {}

  void beginFrame() {
    ++frame_;
    peak_ = bytes_;
  }
  // Drops pictures of objects that are gone or long not on the display list, of shared
  // content that nobody can show any more or nothing on the display list showed for long, and
  // pictures long unused, then the oldest pictures while over budget (never those of the frame
  // just drawn).
  void endFrame();
  void clear();

  // The object is on the display list this frame, drawn or not (off the stage, say): its
  // pictures stay, and so do those of the shared content it shows.
  void keep(const DisplayObject& o, const std::shared_ptr<const void>& shared = nullptr);
  RasterPtr findLeaf(const DisplayObject& o, const LeafKey& k);
  // A put that takes the cache over budget drops the pictures of objects that are gone.
  void putLeaf(const DisplayObject& o, const LeafKey& k, RasterPtr r);
  // Pictures of shared content (Drawable::sharedContent), for every object that shows it.
  RasterPtr findShared(const std::shared_ptr<const void>& token, const LeafKey& k);
  void putShared(std::shared_ptr<const void> token, const LeafKey& k, RasterPtr r);
  // An object of a scale tween shown at the linear part (a, d): for how many frames in a row,
  // up to this one, its scale has changed (0 when it was not shown in the last frame or kept
  // its scale).
  int tweenRun(const DisplayObject& o, std::int32_t a, std::int32_t d);
  RasterPtr findLayer(const DisplayObject& o, const LayerKey& k);
  void putLayer(const DisplayObject& o, LayerKey k, RasterPtr r);
  // The object's most recently used layer, when it was not used in this frame (so that it may
  // be updated in place); null otherwise.
  struct LayerView {
    const LayerKey* key;
    RasterPtr raster;
  };
  std::optional<LayerView> layerToUpdate(const DisplayObject& o);
  // Puts `now` in the place of the layer `was` (which it was updated from).
  void replaceLayer(const DisplayObject& o, const Raster* was, LayerKey k, RasterPtr now);

  std::size_t bytes() const { return bytes_; }
  // The most held at any moment since beginFrame.
  std::size_t peakBytes() const { return peak_; }
  std::uint64_t frame() const { return frame_; }

 private:
  struct Leaf {
    RasterPtr raster;
    std::uint64_t used = 0;
    std::size_t bytes = 0;
  };
  struct Layer {
    LayerKey key;
    RasterPtr raster;
    std::uint64_t used = 0;
    std::size_t bytes = 0;
  };
  using Leaves = std::unordered_map<LeafKey, Leaf, LeafKeyHash>;
  struct Entry {
    std::weak_ptr<const DisplayObject> ref;
    Leaves leaves;
    std::vector<Layer> layers;
    std::uint64_t seen = 0;
  };
  // Holding the token keeps its drawing from changing or its address from being reused.
  struct Shared {
    std::shared_ptr<const void> token;
    Leaves leaves;
    std::uint64_t seen = 0;
  };
  // Null when the object is not owned by a shared pointer (then nothing is kept for it).
  Entry* entry(const DisplayObject& o);
  void dropEntry(Entry& e);
  void dropLeaves(Leaves& leaves);
  void trimLeaves(Leaves& leaves);
  void dropUnused(Leaves& leaves);
  void evictOverBudget();
  void added();
  void dropGone();

  static constexpr std::size_t kLeavesPerObject = 96;
  static constexpr std::size_t kLayersPerObject = 2;
  // Pictures outlive the last frame that had their object (or content) on the display list by
  // this much: a screen shown again soon finds them.
  static constexpr std::uint64_t kUnseenFrames = 300;
  // Shared content outlives the objects that showed it for less: a screen's art made again
  // soon (the loading screen's as the ad's loading message) is found, while the pictures of a
  // level just left do not stay on top of the next one's.
  static constexpr std::uint64_t kUnseenSharedFrames = 60;
  // A picture not used for this long goes though its object stays (an object out of sight
  // uses the picture it would show); checked every kSweepFrames.
  static constexpr std::uint64_t kUnusedFrames = 300;
  static constexpr std::uint64_t kSweepFrames = 30;

  std::unordered_map<const DisplayObject*, Entry> entries_;
  std::unordered_map<const void*, Shared> shared_;
  struct TweenStep {
    std::uint64_t frame = 0;
    std::int32_t a = 0, d = 0;
    int run = 0;
  };
  std::unordered_map<const DisplayObject*, TweenStep> tweens_;
  std::size_t budget_;
  std::size_t bytes_ = 0;
  std::size_t peak_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace rt::detail
