#pragma once
// PNG decode and encode over libpng's memory interface. Decoded images are premultiplied ARGB32
// (pixels.hpp); encoding takes the same layout and writes straight-alpha RGBA PNG.
// Any failure is written to the debug log ("[png] ") and returned as nullopt.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "runtime/device/pixels.hpp"

namespace rt {

// Images above this many pixels are refused before their pixels are allocated.
inline constexpr std::uint64_t kMaxImagePixels = 1ull << 25;

bool looksLikePng(std::span<const std::uint8_t> bytes);

// Every PNG colour type and bit depth; anything that is not a whole, valid PNG is nullopt.
std::optional<PixelBuffer> decodePng(std::span<const std::uint8_t> bytes);
std::optional<PixelBuffer> decodePng(std::string_view bytes);

std::optional<std::vector<std::uint8_t>> encodePng(const PixelBuffer& image);

// Premultiplied <-> straight alpha for one pixel (exact round trip from premultiplied).
std::uint32_t premultiply(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b);
void unpremultiply(std::uint32_t argb, std::uint8_t& a, std::uint8_t& r, std::uint8_t& g,
                   std::uint8_t& b);

}  // namespace rt
