#include "runtime/gfx/detail/schedule.hpp"

#include <algorithm>
#include <unordered_set>

#include "runtime/gfx/detail/cover.hpp"

namespace rt::detail {

FrameWork::FrameWork(SceneBuilder& builder, const BuildStats& stats, Budget budget,
                     std::chrono::steady_clock::time_point start)
    : builder_(builder), stats_(stats), budget_(budget), start_(start) {}

bool replacesThePicture(const std::vector<Item>& last, const std::vector<Item>& now,
                        const IRect& bounds) {
  // Objects are only compared, never reached: those of the last frame may be gone.
  std::unordered_set<const DisplayObject*> before;
  for (const Item& it : last) before.insert(it.obj);
  std::int64_t kept = 0;
  for (const Item& it : now)
    if (before.count(it.obj)) kept += it.rect().intersect(bounds).area();
  return kept * 4 < bounds.area();
}

bool FrameWork::affords(std::int64_t cost) const {
  if (budget_.pixels <= 0) return false;
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
  const bool first = prepared_ == 0 && bands_ == 0;
  // Hidden work moves on in every frame that is not far over the budget already: one band or
  // small picture (a screen that keeps drawing new pictures would leave it waiting otherwise).
  if (first && cost <= bandPixels() && ms < 2 * budget_.ms) return true;
  if (ms >= budget_.ms) return false;
  if (stats_.pixels + cost <= budget_.pixels) return true;
  // One big piece of work goes in a frame of its own, one that has done little so far.
  return first && stats_.pixels * 2 <= budget_.pixels && ms <= budget_.ms / 4;
}

bool FrameWork::makeHidden(Item& it) {
  if (it.made()) return true;
  const std::int64_t cost = builder_.cost(it);
  // Work that would take much of a frame's budget is split: a picture drawn from its content
  // into bands, a layer into its pieces (made as the budget allows, then the layer).
  const bool big = cost > budget_.pixels / 2;
  const int w = builder_.bandWidth(it);
  const std::vector<Item*> pieces = builder_.piecesOf(it);
  const bool piecesToMake =
      std::any_of(pieces.begin(), pieces.end(), [](const Item* p) { return !p->made(); });
  if (big && w > 0) {
    const int rows = int(std::max<std::int64_t>(1, bandPixels() / w));
    while (!it.made()) {
      const int left = builder_.rowsToDraw(it);
      if (!affords(left > 0 ? std::int64_t(std::min(rows, left)) * w : builder_.finishCost(it)))
        break;
      builder_.makeBand(it, rows);
      ++bands_;
    }
  } else if (big && piecesToMake) {
    bool made = true;
    for (Item* p : pieces) made = makeHidden(*p) && made;
    if (made && affords(builder_.cost(it))) builder_.make(it);
  } else if (affords(cost)) {
    builder_.make(it);
  }
  if (it.made())
    ++prepared_;
  else
    ++waiting_;
  return it.made();
}

void FrameWork::show(std::vector<Item>& items, const IRect& bounds, bool spread) {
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
      if (!spread) {
        builder_.make(it);
      } else if (!makeHidden(it)) {
        ++missing_;
        continue;
      }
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
