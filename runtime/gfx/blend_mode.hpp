#pragma once

namespace rt {

// How drawn pixels combine with what is already there.
enum class BlendMode {
  Normal,  // drawn over
  Erase,   // the destination loses alpha where the source is opaque (colour is ignored)
};

}  // namespace rt
