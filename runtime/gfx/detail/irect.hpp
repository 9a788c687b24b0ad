/*
 * Rectangle arithmetic on whole pixels, with right() and bottom() being the first column and row
 * outside. Each operation returns a new rectangle.
 */
#pragma once
// Integer pixel rectangles.
#include <algorithm>
#include <cstdint>

namespace rt::detail {

struct IRect {
  int x = 0, y = 0, w = 0, h = 0;

  bool empty() const { return w <= 0 || h <= 0; }
  int right() const { return x + w; }
  int bottom() const { return y + h; }
  std::int64_t area() const { return empty() ? 0 : std::int64_t(w) * h; }
  IRect intersect(const IRect& o) const {
    int l = std::max(x, o.x), t = std::max(y, o.y);
    int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    // Rectangles that only touch do not meet: x 0 to 10 against x 10 to 15 gives l = r = 10, hence
    // empty.
    if (r <= l || b <= t) return {};
    return {l, t, r - l, b - t};
  }
  bool intersects(const IRect& o) const { return !intersect(o).empty(); }
  IRect unite(const IRect& o) const {
    // Skipping empty operands keeps a default rectangle from pulling the union to the origin.
    if (o.empty()) return *this;
    if (empty()) return o;
    int l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
  }
  IRect expanded(int dx, int dy) const {
    if (empty()) return *this;
    return {x - dx, y - dy, w + 2 * dx, h + 2 * dy};
  }
  IRect moved(int dx, int dy) const { return {x + dx, y + dy, w, h}; }
  friend bool operator==(const IRect&, const IRect&) = default;
};

}  // namespace rt::detail
