#include "runtime/gfx/detail/damage.hpp"

#include <optional>
#include <unordered_map>

#include "runtime/gfx/detail/compose.hpp"

namespace rt::detail {
namespace {

// Pictures at least this large that changed in place are compared pixel by pixel.
constexpr std::int64_t kCompareArea = 32 * 1024;

bool samePicture(const Item& a, const Item& b) {
  return a.raster->serial == b.raster->serial && a.x == b.x && a.y == b.y && a.alpha == b.alpha;
}

bool comparable(const Item& a, const Item& b) {
  return a.x == b.x && a.y == b.y && a.alpha == b.alpha && a.raster->owned() && b.raster->owned() &&
         a.raster->width() == b.raster->width() && a.raster->height() == b.raster->height() &&
         a.rect().area() >= kCompareArea;
}

// A newer picture of the same bitmap or an updated layer, at the same place, differs only
// where its source says.
std::optional<IRect> changeInPlace(const Item& was, const Item& now) {
  if (was.x != now.x || was.y != now.y || was.alpha != now.alpha) return std::nullopt;
  const Raster& r = *was.raster;
  Placement p{r.serial, 0, 0, was.alpha, r.width(), r.height(), r.sourceId, r.sourceVersion};
  return knownChange(p, *now.raster);
}

}  // namespace

std::vector<IRect> damage(const std::vector<Item>& before, const std::vector<Item>& after,
                          const IRect& bounds) {
  // Pictures kept from one frame to the next keep their order; everything else is repainted
  // where it was and where it is.
  std::unordered_map<const DisplayObject*, int> index;
  index.reserve(before.size());
  for (int i = 0; i < int(before.size()); ++i) index.emplace(before[std::size_t(i)].obj, i);
  std::vector<bool> kept(before.size(), false);
  std::vector<IRect> out;
  auto add = [&](const IRect& r) {
    IRect c = r.intersect(bounds);
    if (!c.empty()) out.push_back(c);
  };
  int last = -1;
  for (const Item& now : after) {
    auto it = index.find(now.obj);
    if (it != index.end() && it->second > last) {
      const Item& was = before[std::size_t(it->second)];
      if (samePicture(was, now)) {
        kept[std::size_t(it->second)] = true;
        last = it->second;
        continue;
      }
      if (std::optional<IRect> d = changeInPlace(was, now)) {
        add(d->moved(now.x, now.y));
        kept[std::size_t(it->second)] = true;
        last = it->second;
        continue;
      }
      if (comparable(was, now)) {
        IRect d = differingArea(*was.raster, *now.raster);
        add(d.moved(now.x, now.y));
        kept[std::size_t(it->second)] = true;
        last = it->second;
        continue;
      }
    }
    add(now.rect());
  }
  for (std::size_t i = 0; i < before.size(); ++i)
    if (!kept[i]) add(before[i].rect());
  return mergeAreas(std::move(out), bounds);
}

std::vector<IRect> mergeAreas(std::vector<IRect> areas, const IRect& bounds) {
  constexpr int kNear = 16;
  std::vector<IRect> out;
  for (IRect r : areas) {
    bool grew = true;
    while (grew) {
      grew = false;
      for (std::size_t i = 0; i < out.size(); ++i) {
        IRect u = r.unite(out[i]);
        // Join when touching or when the join costs little more than the two apart.
        if (r.expanded(kNear, kNear).intersects(out[i]) ||
            u.area() <= (r.area() + out[i].area()) * 5 / 4) {
          r = u;
          out.erase(out.begin() + std::ptrdiff_t(i));
          grew = true;
          break;
        }
      }
    }
    out.push_back(r);
  }
  std::int64_t total = 0;
  IRect all;
  for (const IRect& r : out) {
    total += r.area();
    all = all.unite(r);
  }
  if (out.size() > 32 || total * 10 > bounds.area() * 6) {
    if (out.empty()) return out;
    return {total * 10 > bounds.area() * 6 ? bounds : all.intersect(bounds)};
  }
  return out;
}

}  // namespace rt::detail
