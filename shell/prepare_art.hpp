#pragma once
// Pictures of a screen's art asked for ahead of the screen, so that it shows without a slow
// frame.
#include "runtime/art/library.hpp"

namespace sf {

// Asks, `afterMs` from now (one at a time, so that making the art does not load one frame), for
// the pictures of `symbol` placed as the timeline places it.
void prepareArt(const rt::art::Library& art, double afterMs, const char* symbol, double x = 0,
                double y = 0, double rotation = 0);

// The screen showing `symbol` is up (or no longer to come): the requests for it let go of their
// copies, which would otherwise hold its pictures for the renderer's whole hold after it.
void preparedArtShown(const char* symbol);

}  // namespace sf
