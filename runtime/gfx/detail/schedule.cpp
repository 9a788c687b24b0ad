#include "runtime/gfx/detail/schedule.hpp"

#include "runtime/gfx/detail/cover.hpp"

namespace rt::detail {

FrameWork::FrameWork(SceneBuilder& builder, const BuildStats& stats, Budget budget,
                     std::chrono::steady_clock::time_point start)
    : builder_(builder), stats_(stats), budget_(budget), start_(start) {}

bool FrameWork::affords(std::int64_t cost) const {
  if (budget_.pixels <= 0) return false;
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
  if (ms >= budget_.ms) return false;
  if (stats_.pixels + cost <= budget_.pixels) return true;
  // One big picture goes in a frame of its own, one that has done little so far.
  return prepared_ == 0 && stats_.pixels * 2 <= budget_.pixels && ms <= budget_.ms / 4;
}

void FrameWork::makeHidden(Item& it) {
  if (it.made()) return;
  if (affords(builder_.cost(it))) {
    builder_.make(it);
    ++prepared_;
  } else {
    ++waiting_;
  }
}

void FrameWork::show(std::vector<Item>& items, const IRect& bounds) {
  // From the top down: a picture still to be made is hidden when what can be seen of it lies
  // inside the opaque box of one picture above it. Pictures already made stay in the list
  // either way, so that what is repainted does not depend on what covers what.
  std::vector<IRect> covers;
  std::vector<bool> hidden(items.size(), false);
  std::size_t firstToMake = items.size();
  for (std::size_t i = 0; i < items.size() && firstToMake == items.size(); ++i)
    if (!items[i].made()) firstToMake = i;
  for (std::size_t i = items.size(); i-- > 0;) {
    Item& it = items[i];
    if (!it.made()) {
      const IRect seen = it.rect().intersect(bounds);
      for (const IRect& c : covers)
        if (c.intersect(seen) == seen) hidden[i] = true;
      if (hidden[i]) continue;
      builder_.make(it);
    }
    // Only what is still to be made below needs covers.
    if (it.alpha < 1 || i <= firstToMake) continue;
    const IRect box = opaqueBox(*it.raster).moved(it.x, it.y).intersect(bounds);
    if (!box.empty()) covers.push_back(box);
  }
  // Hidden ones in drawing order; those not made yet leave the list (they cannot change the
  // picture).
  std::size_t n = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (hidden[i]) makeHidden(items[i]);
    if (!items[i].made()) continue;
    if (n != i) items[n] = std::move(items[i]);
    ++n;
  }
  items.resize(n);
}

void FrameWork::prepare(std::vector<Item>& items) {
  for (Item& it : items) makeHidden(it);
}

}  // namespace rt::detail
