/*
 * Compares two frames pixel by pixel and, when they differ, leaves pictures on disk to look at.
 * picturesMatch asks comparePixels first, and a match returns before any file is touched. On a
 * mismatch it walks the pixels again to paint the difference, then writes three PNGs into the
 * folder dumpDir names; a later failure under the same name writes over them.
 */
#include "pixel_compare.hpp"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace rt::test {

// Sizes that differ give a count of -1, which callers must test apart from 0. maxDelta also takes
// in differences within the tolerance: 0x20 against 0x23 at tolerance 3 leaves count at 0 but
// maxDelta at 3.
PixelDiff comparePixels(const PixelBuffer& expected, const PixelBuffer& actual, int tolerance) {
  PixelDiff d;
  if (expected.width != actual.width || expected.height != actual.height) {
    d.count = -1;
    return d;
  }
  for (int y = 0; y < expected.height; ++y) {
    for (int x = 0; x < expected.width; ++x) {
      std::uint32_t e = expected.at(x, y), a = actual.at(x, y);
      if (e == a) continue;
      int delta = 0;
      for (int s = 0; s < 32; s += 8)
        delta = std::max(delta, std::abs(int((e >> s) & 0xFF) - int((a >> s) & 0xFF)));
      d.maxDelta = std::max(d.maxDelta, delta);
      if (delta <= tolerance) continue;
      if (d.count++ == 0) {
        d.firstX = x;
        d.firstY = y;
        d.expected = e;
        d.actual = a;
      }
    }
  }
  return d;
}

std::string dumpDir() {
  if (const char* env = std::getenv("SF_PIXEL_DUMP_DIR")) return env;
#ifdef SF_PIXEL_DUMP_DEFAULT
  return SF_PIXEL_DUMP_DEFAULT;
#else
  return (std::filesystem::temp_directory_path() / "sf-pixel-failures").string();
#endif
}

void writePng(const PixelBuffer& p, const std::string& path) {
  if (p.empty()) return;
  // Cairo wants a writable pointer, though writing a PNG only reads. The surface borrows the
  // pixels, so p must outlive it.
  auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(p.argb.data()));
  cairo_surface_t* s = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, p.width,
                                                           p.height, p.width * 4);
  cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
}

::testing::AssertionResult picturesMatch(const PixelBuffer& expected, const PixelBuffer& actual,
                                         const std::string& name, int tolerance) {
  PixelDiff d = comparePixels(expected, actual, tolerance);
  if (d.count == 0) return ::testing::AssertionSuccess();
  if (d.count < 0)
    return ::testing::AssertionFailure()
           << name << ": sizes differ (" << expected.width << "x" << expected.height << " vs "
           << actual.width << "x" << actual.height << ")";
  std::filesystem::path dir = dumpDir();
  std::error_code ec;
  // With an error code this call does not throw, so the mismatch is still reported when the folder
  // can't be made.
  std::filesystem::create_directories(dir, ec);
  // The difference: red where pixels differ beyond the tolerance, faded picture elsewhere.
  PixelBuffer diff(expected.width, expected.height);
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x) {
      std::uint32_t e = expected.at(x, y), a = actual.at(x, y);
      int delta = 0;
      for (int s = 0; s < 32; s += 8)
        delta = std::max(delta, std::abs(int((e >> s) & 0xFF) - int((a >> s) & 0xFF)));
      // A quarter of each channel; the mask drops bits shifted in from the channel above.
      // 0xFF884400 becomes 0x3FE21100, then 0x3F221100, and with the alpha bit 0x7F221100.
      diff.at(x, y) = delta > tolerance ? 0xFFFF0000u : ((e >> 2) & 0x3F3F3F3Fu) | 0x40000000u;
    }
  writePng(expected, (dir / (name + "-expected.png")).string());
  writePng(actual, (dir / (name + "-actual.png")).string());
  writePng(diff, (dir / (name + "-diff.png")).string());
  char buf[64];
  std::snprintf(buf, sizeof buf, "%08X vs %08X", d.expected, d.actual);
  return ::testing::AssertionFailure()
         << name << ": " << d.count << " pixels differ (max channel delta " << d.maxDelta
         << "), first at (" << d.firstX << ", " << d.firstY << "): " << buf << "; PNGs in "
         << dir.string();
}

}  // namespace rt::test
