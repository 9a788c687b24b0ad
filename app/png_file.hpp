#pragma once
#include <filesystem>

#include "runtime/device/pixels.hpp"

namespace sf::app {

// Writes a premultiplied ARGB picture as an 8-bit RGBA PNG; throws std::runtime_error.
void writePng(const rt::PixelBuffer& picture, const std::filesystem::path& file);

}  // namespace sf::app
