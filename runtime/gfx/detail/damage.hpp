#pragma once
// Where two successive frames' pictures differ.
#include <vector>

#include "runtime/gfx/detail/scene.hpp"

namespace rt::detail {

// Areas (clipped to `bounds`) outside which `before` and `after` composite to the same pixels.
std::vector<IRect> damage(const std::vector<Item>& before, const std::vector<Item>& after,
                          const IRect& bounds);

// Joins overlapping or nearby areas; many or large areas become one.
std::vector<IRect> mergeAreas(std::vector<IRect> areas, const IRect& bounds);

}  // namespace rt::detail
