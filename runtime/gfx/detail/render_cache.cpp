/*
 * Keeps finished pictures between frames, counts their size in bytes_ and drops them by age and
 * budget. A successful find stamps the picture with frame_; a put adds its size, trims the owner's
 * list and calls added(), which may drop pictures of gone owners at once. endFrame() removes stale
 * entries and then, if still over budget, evicts the least recently used pictures. Ages are
 * measured against frame_, so beginFrame() must advance it before a frame's finds and puts. Code
 * that erases a picture must also subtract its bytes from bytes_.
 */
#include "runtime/gfx/detail/render_cache.hpp"

#include <algorithm>
#include <functional>

#include "runtime/gfx/bitmap_data.hpp"

namespace rt::detail {

std::size_t LeafKeyHash::operator()(const LeafKey& k) const {
  std::uint64_t h = k.version * 0x9E3779B97F4A7C15ull;
  auto mix = [&](std::uint64_t v) { h = (h ^ v) * 0x100000001B3ull + (h >> 29); };
  mix(static_cast<std::uint32_t>(k.a));
  mix(static_cast<std::uint32_t>(k.b));
  mix(static_cast<std::uint32_t>(k.c));
  mix(static_cast<std::uint32_t>(k.d));
  // tweened takes bit 16, px bits 8 to 15 and py bits 0 to 7, so px = 1, py = -1 gives 0x1FF.
  // Without the casts to uint8_t, the sign bits of a negative py would cover the other two.
  mix(static_cast<std::uint64_t>(k.tweened) << 16 |
      static_cast<std::uint64_t>(static_cast<std::uint8_t>(k.px)) << 8 |
      static_cast<std::uint8_t>(k.py));
  mix(static_cast<std::uint32_t>(k.clip.x) ^ (static_cast<std::uint64_t>(k.clip.y) << 32));
  mix(static_cast<std::uint32_t>(k.clip.w) ^ (static_cast<std::uint64_t>(k.clip.h) << 32));
  return static_cast<std::size_t>(h);
}

std::optional<IRect> knownChange(const Placement& was, const Raster& now) {
  // An empty rectangle means nothing changed; nullopt means the change is unknown, so the two must
  // not be confused.
  if (now.serial == was.serial) return IRect{};
  if (now.width() != was.w || now.height() != was.h) return std::nullopt;
  // Serials start at 1, so a base of 0 marks a picture that was not updated from another.
  if (now.base != 0 && now.base == was.serial) return now.changed;
  if (now.sourceId != 0 && now.sourceId == was.sourceId) {
    std::shared_ptr<const BitmapData> src = now.source.lock();
    if (!src) return std::nullopt;
    Rect r = src->changedSince(was.sourceVersion);
    return IRect{int(r.x), int(r.y), int(r.width), int(r.height)};
  }
  return std::nullopt;
}

// Finds or creates the object's entry and marks it seen in this frame. A lookup that misses
// therefore still leaves an empty entry behind, and keeps the object's other pictures from ageing
// out as unseen.
RenderCache::Entry* RenderCache::entry(const DisplayObject& o) {
  std::weak_ptr<const DisplayObject> ref = o.weak_from_this();
  if (ref.expired()) return nullptr;
  auto [it, fresh] = entries_.try_emplace(&o);
  Entry& e = it->second;
  if (!fresh && e.ref.lock().get() != &o) {
    // A new object at the address of one that is gone.
    dropEntry(e);
    e = Entry{};
  }
  // An entry just reset has an empty reference, which counts as expired, so it is bound to the new
  // object here.
  if (fresh || e.ref.expired()) e.ref = ref;
  e.seen = frame_;
  return &e;
}

// Empties the entry but leaves it in entries_; the caller then erases or resets it.
void RenderCache::dropEntry(Entry& e) {
  dropLeaves(e.leaves);
  for (auto& l : e.layers) bytes_ -= l.bytes;
  e.layers.clear();
}

void RenderCache::dropLeaves(Leaves& leaves) {
  for (auto& [k, l] : leaves) bytes_ -= l.bytes;
  leaves.clear();
}

// Only existing entries are marked, and only as seen: the pictures' own used stamps stay, so
// dropUnused() can still remove those long unused.
void RenderCache::keep(const DisplayObject& o, const std::shared_ptr<const void>& shared) {
  auto it = entries_.find(&o);
  if (it != entries_.end() && it->second.ref.lock().get() == &o) it->second.seen = frame_;
  if (!shared) return;
  auto s = shared_.find(shared.get());
  if (s != shared_.end()) s->second.seen = frame_;
}

RasterPtr RenderCache::findLeaf(const DisplayObject& o, const LeafKey& k) {
  Entry* e = entry(o);
  if (!e) return nullptr;
  auto it = e->leaves.find(k);
  if (it == e->leaves.end()) return nullptr;
  it->second.used = frame_;
  return it->second.raster;
}

void RenderCache::putLeaf(const DisplayObject& o, const LeafKey& k, RasterPtr r) {
  Entry* e = entry(o);
  if (!e) return;
  auto [it, fresh] = e->leaves.try_emplace(k);
  // The key was already there: its old size goes out before the new one is added, or it would be
  // counted twice.
  if (!fresh) bytes_ -= it->second.bytes;
  const std::size_t size = r->bytes();
  bytes_ += size;
  it->second = {std::move(r), frame_, size};
  // Pictures of an older content can never be asked for again.
  for (auto i = e->leaves.begin(); i != e->leaves.end();) {
    if (i->first.version != k.version) {
      bytes_ -= i->second.bytes;
      i = e->leaves.erase(i);
    } else {
      ++i;
    }
  }
  trimLeaves(e->leaves);
  added();
}

RasterPtr RenderCache::findShared(const std::shared_ptr<const void>& token, const LeafKey& k) {
  auto s = shared_.find(token.get());
  if (s == shared_.end()) return nullptr;
  s->second.seen = frame_;
  auto it = s->second.leaves.find(k);
  if (it == s->second.leaves.end()) return nullptr;
  it->second.used = frame_;
  return it->second.raster;
}

void RenderCache::putShared(std::shared_ptr<const void> token, const LeafKey& k, RasterPtr r) {
  // The address is read first because the token may be moved from below.
  const void* at = token.get();
  Shared& s = shared_[at];
  if (!s.token) s.token = std::move(token);
  s.seen = frame_;
  auto [it, fresh] = s.leaves.try_emplace(k);
  if (!fresh) bytes_ -= it->second.bytes;
  const std::size_t size = r->bytes();
  bytes_ += size;
  it->second = {std::move(r), frame_, size};
  trimLeaves(s.leaves);
  added();
}

int RenderCache::tweenRun(const DisplayObject& o, std::int32_t a, std::int32_t d) {
  auto [it, fresh] = tweens_.try_emplace(&o);
  TweenStep& t = it->second;
  // A second call in the same frame gets the stored run; comparing again would find no change and
  // reset it to 0.
  if (!fresh && t.frame == frame_) return t.run;
  // First shown in frame 10, the run is 0; a new scale in frame 11 makes it 1 and another in 12
  // makes it 2. The same scale in frame 13 sets it back to 0.
  const bool moved = !fresh && t.frame + 1 == frame_ && (t.a != a || t.d != d);
  t = {frame_, a, d, moved ? t.run + 1 : 0};
  return t.run;
}

void RenderCache::trimLeaves(Leaves& leaves) {
  while (leaves.size() > kLeavesPerObject) {
    auto oldest = std::min_element(leaves.begin(), leaves.end(),
                                   [](auto& x, auto& y) { return x.second.used < y.second.used; });
    if (oldest == leaves.end()) break;
    bytes_ -= oldest->second.bytes;
    leaves.erase(oldest);
  }
}

RasterPtr RenderCache::findLayer(const DisplayObject& o, const LayerKey& k) {
  Entry* e = entry(o);
  if (!e) return nullptr;
  for (Layer& l : e->layers) {
    if (l.key == k) {
      l.used = frame_;
      return l.raster;
    }
  }
  return nullptr;
}

void RenderCache::putLayer(const DisplayObject& o, LayerKey k, RasterPtr r) {
  Entry* e = entry(o);
  if (!e) return;
  const std::size_t size = r->bytes();
  bytes_ += size;
  // No equal key is looked for here, so callers should have missed in findLayer() first, or the
  // same layer is held twice.
  e->layers.push_back({std::move(k), std::move(r), frame_, size});
  while (e->layers.size() > kLayersPerObject) {
    auto oldest = std::min_element(e->layers.begin(), e->layers.end(),
                                   [](auto& x, auto& y) { return x.used < y.used; });
    if (oldest == e->layers.end()) break;
    bytes_ -= oldest->bytes;
    e->layers.erase(oldest);
  }
  added();
}

std::optional<RenderCache::LayerView> RenderCache::layerToUpdate(const DisplayObject& o) {
  Entry* e = entry(o);
  if (!e || e->layers.empty()) return std::nullopt;
  auto latest = std::max_element(e->layers.begin(), e->layers.end(),
                                 [](auto& x, auto& y) { return x.used < y.used; });
  // A layer used in this frame may already be part of what is being drawn, and external pixels
  // belong to someone else, so neither is offered for updating.
  if (latest->used >= frame_ || !latest->raster->owned()) return std::nullopt;
  // The key points into the cache's own vector, so it must be read before this object's layers
  // change; the raster is held by its own reference.
  return LayerView{&latest->key, latest->raster};
}

void RenderCache::replaceLayer(const DisplayObject& o, const Raster* was, LayerKey k,
                               RasterPtr now) {
  Entry* e = entry(o);
  if (!e) return;
  for (Layer& l : e->layers) {
    // The layer keeps its byte count, which is right as long as `now` shares the pixels of `was`.
    // If `was` is no longer there, `now` is added as a new layer.
    if (l.raster.get() != was) continue;
    l.key = std::move(k);
    l.raster = std::move(now);
    l.used = frame_;
    return;
  }
  putLayer(o, std::move(k), std::move(now));
}

void RenderCache::dropUnused(Leaves& leaves) {
  for (auto it = leaves.begin(); it != leaves.end();) {
    // Adding on the left avoids an unsigned wrap in the first 300 frames. A picture last used in
    // frame 100 passes the sweep at 390 and goes at 420.
    if (it->second.used + kUnusedFrames < frame_) {
      bytes_ -= it->second.bytes;
      it = leaves.erase(it);
    } else {
      ++it;
    }
  }
}

// At a screen change the old screen's pictures make way while the new ones are drawn, so the
// frame holds the budget and the new screen, not two screens. Pictures of objects still alive
// wait for the end of the frame: one drawn later in this frame may need them.
void RenderCache::added() {
  // The peak is taken before anything is dropped, so it includes the excess.
  peak_ = std::max(peak_, bytes_);
  if (bytes_ > budget_) dropGone();
}

void RenderCache::dropGone() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.ref.expired()) {
      dropEntry(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = shared_.begin(); it != shared_.end();) {
    if (it->second.token.use_count() == 1) {
      dropLeaves(it->second.leaves);
      it = shared_.erase(it);
    } else {
      ++it;
    }
  }
}

void RenderCache::endFrame() {
  // Now and then, pictures of transforms long left (a tween's steps, old angles) go.
  const bool sweep = frame_ % kSweepFrames == 0;
  for (auto it = entries_.begin(); it != entries_.end();) {
    Entry& e = it->second;
    if (e.ref.expired() || e.seen + kUnseenFrames < frame_) {
      dropEntry(e);
      it = entries_.erase(it);
    } else {
      if (sweep) dropUnused(e.leaves);
      ++it;
    }
  }
  // A drawing held by nothing but this cache can never be shown again.
  for (auto it = shared_.begin(); it != shared_.end();) {
    if (it->second.token.use_count() == 1 || it->second.seen + kUnseenSharedFrames < frame_) {
      dropLeaves(it->second.leaves);
      it = shared_.erase(it);
    } else {
      if (sweep) dropUnused(it->second.leaves);
      ++it;
    }
  }
  // An object that misses a frame loses its record and starts again at run 0. This also keeps the
  // raw addresses used as keys from lingering.
  std::erase_if(tweens_, [&](const auto& t) { return t.second.frame < frame_; });
  if (bytes_ > budget_) evictOverBudget();
}

// Gathers every picture not used in this frame, sorts them by last use and drops from the oldest
// until the target is met. Pictures of this frame are not candidates, so the cache can stay over
// budget.
void RenderCache::evictOverBudget() {
  struct Victim {
    std::uint64_t used;
    std::size_t bytes;
    Leaves* leaves;  // with `leaf`: a content picture
    const LeafKey* leaf;
    Entry* e;  // with `layer`: a layer
    const Raster* layer;
  };
  std::vector<Victim> v;
  auto addLeaves = [&](Leaves& leaves) {
    for (auto& [k, l] : leaves)
      if (l.used < frame_) v.push_back({l.used, l.bytes, &leaves, &k, nullptr, nullptr});
  };
  for (auto& [obj, e] : entries_) {
    addLeaves(e.leaves);
    for (auto& l : e.layers)
      if (l.used < frame_) v.push_back({l.used, l.bytes, nullptr, nullptr, &e, l.raster.get()});
  }
  for (auto& [token, s] : shared_) addLeaves(s.leaves);
  std::sort(v.begin(), v.end(), [](const Victim& a, const Victim& b) { return a.used < b.used; });
  // Going down to seven eighths, say from over 80 MB to 70 MB, leaves room so that the next small
  // put does not bring on another eviction.
  const std::size_t target = budget_ - budget_ / 8;
  // Collect first, erase after: erasing invalidates the key pointers.
  std::vector<std::pair<Leaves*, LeafKey>> leaves;
  std::vector<std::pair<Entry*, const Raster*>> layers;
  // A running estimate for choosing victims; bytes_ itself falls only as each picture is really
  // erased.
  std::size_t bytes = bytes_;
  for (const Victim& x : v) {
    if (bytes <= target) break;
    bytes -= x.bytes;
    if (x.leaf)
      leaves.emplace_back(x.leaves, *x.leaf);
    else
      layers.emplace_back(x.e, x.layer);
  }
  for (auto& [m, k] : leaves) {
    auto it = m->find(k);
    if (it == m->end()) continue;
    bytes_ -= it->second.bytes;
    m->erase(it);
  }
  for (auto& [e, r] : layers) {
    // Layers are found again by raster, since erasing one from the vector shifts those after it.
    auto it = std::find_if(e->layers.begin(), e->layers.end(),
                           [&](const Layer& l) { return l.raster.get() == r; });
    if (it == e->layers.end()) continue;
    bytes_ -= it->bytes;
    e->layers.erase(it);
  }
}

// frame_ is left running, so stamps made after a clear still compare correctly.
void RenderCache::clear() {
  entries_.clear();
  shared_.clear();
  tweens_.clear();
  bytes_ = 0;
}

}  // namespace rt::detail
