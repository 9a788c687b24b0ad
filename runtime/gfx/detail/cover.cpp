/*
 * Finds a fully opaque box in a picture and stores it in the raster on the first request, so later
 * calls only read it. findBox takes the longest run in one row, then has opaqueRun test the rows
 * above and below.
 */
#include "runtime/gfx/detail/cover.hpp"

#include <cstdint>

namespace rt::detail {
namespace {

// Smaller pictures hide too little to be worth the look.
constexpr std::int64_t kLeastCover = 128 * 128;

bool opaqueRun(const std::uint32_t* row, int from, int to) {
  // An alpha bit survives the AND only if every pixel has it: one alpha of 0xFE clears bit 24 and
  // fails the run.
  std::uint32_t all = 0xFF000000u;
  for (int x = from; x < to; ++x) all &= row[x];
  return (all & 0xFF000000u) == 0xFF000000u;
}

IRect findBox(const Raster& r) {
  const int w = r.width(), h = r.height();
  if (!r.owned() || std::int64_t(w) * h < kLeastCover) return {};
  r.surface.data();
  const int mid = h / 2;
  const std::uint32_t* row = r.surface.row(mid);
  int best = 0, bestFrom = 0;
  for (int x = 0; x < w;) {
    if ((row[x] >> 24) != 0xFF) {
      ++x;
      continue;
    }
    int from = x;
    while (x < w && (row[x] >> 24) == 0xFF) ++x;
    if (x - from > best) best = x - from, bestFrom = from;
  }
  if (best == 0) return {};
  int top = mid, bottom = mid + 1;
  while (top > 0 && opaqueRun(r.surface.row(top - 1), bestFrom, bestFrom + best)) --top;
  while (bottom < h && opaqueRun(r.surface.row(bottom), bestFrom, bestFrom + best)) ++bottom;
  IRect box{bestFrom, top, best, bottom - top};
  return box.area() >= kLeastCover ? box : IRect{};
}

}  // namespace

IRect opaqueBox(const Raster& r) {
  // An empty box is stored too, so a failed search is not repeated.
  if (!r.opaque) r.opaque = findBox(r);
  return *r.opaque;
}

}  // namespace rt::detail
