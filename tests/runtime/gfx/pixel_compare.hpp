#pragma once
// Comparing pictures in tests; a failed comparison leaves PNGs of both and of the difference.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "runtime/device/pixels.hpp"

namespace rt::test {

struct PixelDiff {
  int count = 0;  // pixels differing by more than the tolerance in some channel
  int maxDelta = 0;
  int firstX = -1, firstY = -1;
  std::uint32_t expected = 0, actual = 0;  // premultiplied, at the first difference
};

PixelDiff comparePixels(const PixelBuffer& expected, const PixelBuffer& actual, int tolerance = 0);

// Equal within `tolerance` per channel; on failure writes NAME-expected.png, NAME-actual.png
// and NAME-diff.png to the dump folder and says where.
::testing::AssertionResult picturesMatch(const PixelBuffer& expected, const PixelBuffer& actual,
                                         const std::string& name, int tolerance = 0);

void writePng(const PixelBuffer& pixels, const std::string& path);
std::string dumpDir();

// Channels of a premultiplied pixel.
inline int alphaOf(std::uint32_t p) { return int(p >> 24); }
inline int redOf(std::uint32_t p) { return int((p >> 16) & 0xFF); }
inline int greenOf(std::uint32_t p) { return int((p >> 8) & 0xFF); }
inline int blueOf(std::uint32_t p) { return int(p & 0xFF); }

}  // namespace rt::test
