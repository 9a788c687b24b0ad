#pragma once
// Pictures drawn a band of rows at a time over several frames: one too big for a frame's spare
// time is drawn through a clip into its own surface, top band first, and used only once its
// last band is drawn. A picture in the making is known by what it shows (the object or the
// shared drawing, and the picture's key): content that changes meanwhile makes a new picture,
// and bands nobody asked for in a frame are dropped at its end, so no picture is ever shown
// with bands of two contents.
#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "runtime/core/display_object.hpp"
#include "runtime/gfx/detail/render_cache.hpp"
#include "runtime/gfx/detail/surface.hpp"

namespace rt::detail {

class Bands {
 public:
  struct Picture {
    Surface surface;
    int rows = 0;  // rows drawn so far, from the top
  };
  // The picture in the making for `key` of `o` (or of the shared drawing `shared`), begun when
  // there is none and `begin`; null otherwise, and for an object not owned by a shared pointer.
  // Asking keeps it for this frame.
  Picture* find(const DisplayObject& o, const std::shared_ptr<const void>& shared,
                const LeafKey& key, int w, int h, bool begin);
  // Hands over the finished surface.
  Surface finish(const DisplayObject& o, const std::shared_ptr<const void>& shared,
                 const LeafKey& key);
  // Drops pictures not asked for since beginFrame.
  void beginFrame() { ++frame_; }
  void endFrame();
  void clear() { pictures_.clear(); }
  bool empty() const { return pictures_.empty(); }

 private:
  struct Entry {
    std::weak_ptr<const DisplayObject> object;  // for an object's own content
    std::shared_ptr<const void> shared;         // holding it keeps its drawing as it is
    Picture picture;
    std::uint64_t asked = 0;
  };
  using Owner = const void*;
  struct Less {
    bool operator()(const std::pair<Owner, LeafKey>& x, const std::pair<Owner, LeafKey>& y) const;
  };
  std::map<std::pair<Owner, LeafKey>, Entry, Less> pictures_;
  std::uint64_t frame_ = 0;
};

}  // namespace rt::detail
