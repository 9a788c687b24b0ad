#include "runtime/gfx/detail/bands.hpp"

#include <tuple>

namespace rt::detail {

bool Bands::Less::operator()(const std::pair<Owner, LeafKey>& x,
                             const std::pair<Owner, LeafKey>& y) const {
  auto tie = [](const std::pair<Owner, LeafKey>& p) {
    const LeafKey& k = p.second;
    return std::tie(p.first, k.version, k.a, k.b, k.c, k.d, k.px, k.py, k.clip.x, k.clip.y,
                    k.clip.w, k.clip.h);
  };
  return tie(x) < tie(y);
}

Bands::Picture* Bands::find(const DisplayObject& o, const std::shared_ptr<const void>& shared,
                            const LeafKey& key, int w, int h, bool begin) {
  // Only what the cache can keep is drawn in bands: shared drawings and objects owned by a
  // shared pointer (whose address is not reused while the picture is in the making).
  if (!shared && o.weak_from_this().expired()) return nullptr;
  const Owner owner = shared ? shared.get() : static_cast<Owner>(&o);
  auto it = pictures_.find({owner, key});
  // A new object at the address of one that is gone starts again.
  if (it != pictures_.end() && !shared && it->second.object.lock().get() != &o) {
    pictures_.erase(it);
    it = pictures_.end();
  }
  if (it == pictures_.end()) {
    if (!begin) return nullptr;
    Entry e;
    if (shared)
      e.shared = shared;
    else
      e.object = o.weak_from_this();
    e.picture.surface = Surface(w, h);
    it = pictures_.emplace(std::make_pair(owner, key), std::move(e)).first;
  }
  it->second.asked = frame_;
  return &it->second.picture;
}

Surface Bands::finish(const DisplayObject& o, const std::shared_ptr<const void>& shared,
                      const LeafKey& key) {
  const Owner owner = shared ? shared.get() : static_cast<Owner>(&o);
  auto it = pictures_.find({owner, key});
  if (it == pictures_.end()) return {};
  Surface s = std::move(it->second.picture.surface);
  pictures_.erase(it);
  return s;
}

void Bands::endFrame() {
  std::erase_if(pictures_, [&](const auto& p) { return p.second.asked != frame_; });
}

}  // namespace rt::detail
