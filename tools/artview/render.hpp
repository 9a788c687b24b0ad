#pragma once
// Pictures of symbols: one frame, or a contact sheet of frames.
#include <optional>
#include <string>

#include "runtime/art/library.hpp"
#include "runtime/device/pixels.hpp"
#include "tools/artview/options.hpp"

namespace artview {

// The frame that --frame or --label names; 0 and a message when there is none.
int resolveFrame(const rt::art::Library& lib, const Options& o, std::string& error);

// One frame of the symbol, cropped to what it draws (or the whole stage with --stage).
std::optional<rt::PixelBuffer> renderFrame(const rt::art::Library& lib, const Options& o, int frame,
                                           std::string& error);

// Every `step`th frame from 1, in a grid with the frame number (and label) under each.
std::optional<rt::PixelBuffer> renderSheet(const rt::art::Library& lib, const Options& o,
                                           std::string& error);

// Writes the picture as PNG.
bool writePng(const rt::PixelBuffer& picture, const std::string& path, std::string& error);

}  // namespace artview
