/*
 * Tests PNG encoding and decoding to premultiplied ARGB pixels, both as an exact round trip and
 * against images made independently by libpng. Small helpers also assemble PNG files chunk by
 * chunk with correct checksums, so a header can lie about its size and still look well formed.
 * Broken input has to give an empty result, and the log text is checked to prove that the intended
 * guard refused it.
 */
#include "runtime/device/png.hpp"

#include <png.h>
#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "runtime/core/log.hpp"

namespace rt {
namespace {

// Writes raw samples with libpng's own encoder in a given format (independent of encodePng).
std::vector<std::uint8_t> writeWithLibpng(int w, int h, png_uint_32 format,
                                          const std::vector<std::uint8_t>& samples) {
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(w);
  img.height = static_cast<png_uint_32>(h);
  img.format = format;
  png_alloc_size_t size = 0;
  // With a null buffer, libpng only reports the size needed; the second call writes into a buffer
  // of that size and updates size to the bytes used.
  EXPECT_TRUE(png_image_write_to_memory(&img, nullptr, &size, 0, samples.data(), 0, nullptr));
  std::vector<std::uint8_t> out(size);
  EXPECT_TRUE(png_image_write_to_memory(&img, out.data(), &size, 0, samples.data(), 0, nullptr));
  out.resize(size);
  return out;
}

void putBe32(std::vector<std::uint8_t>& v, std::uint32_t x) {
  // Goes from the highest byte to the lowest, so 0x01020304 is stored as 01 02 03 04.
  for (int s = 24; s >= 0; s -= 8) v.push_back(static_cast<std::uint8_t>(x >> s));
}

// The length field leaves out the four type bytes, while the checksum covers type and data. An
// empty chunk therefore has length 0 and takes 12 bytes in all.
void putChunk(std::vector<std::uint8_t>& v, const std::vector<std::uint8_t>& typeAndData) {
  putBe32(v, static_cast<std::uint32_t>(typeAndData.size() - 4));
  v.insert(v.end(), typeAndData.begin(), typeAndData.end());
  putBe32(v, static_cast<std::uint32_t>(
                 crc32(0, typeAndData.data(), static_cast<uInt>(typeAndData.size()))));
}

// A valid IHDR claiming the given size, then an empty IDAT and IEND: no pixel data at all.
std::vector<std::uint8_t> headerOnly(std::uint32_t w, std::uint32_t h) {
  std::vector<std::uint8_t> v = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> ihdr = {'I', 'H', 'D', 'R'};
  putBe32(ihdr, w);
  putBe32(ihdr, h);
  // Eight bits per sample and colour type 6, which is RGBA, then default compression and filter
  // and no interlacing. With the signature the file comes to 8 + 25 + 12 + 12 = 57 bytes, the
  // number the log check expects.
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
  putChunk(v, ihdr);
  putChunk(v, {'I', 'D', 'A', 'T'});
  putChunk(v, {'I', 'E', 'N', 'D'});
  return v;
}

// A small valid image, then a compressed-text chunk whose header claims `length` bytes, far more
// than follow.
std::vector<std::uint8_t> textChunkClaiming(std::uint32_t length) {
  std::vector<std::uint8_t> v = headerOnly(1, 1);
  // Two empty chunks of 12 bytes go, which leaves 33. The four length bytes and nine bytes of
  // chunk bring the total to 46, again a number checked in the log.
  v.resize(v.size() - 24);  // without the empty IDAT and IEND
  putBe32(v, length);
  v.insert(v.end(), {'z', 'T', 'X', 't', 'k', 0, 0, 'x', 'x'});
  return v;
}

class PngTest : public ::testing::Test {
 protected:
  void SetUp() override { log::setQuiet(true); }
  void TearDown() override { log::setQuiet(false); }
};

TEST_F(PngTest, PremultipliedPixelsRoundTripExactly) {
  // Every premultiplied value survives straight alpha and back.
  for (unsigned a = 0; a < 256; ++a)
    for (unsigned c = 0; c <= a; ++c) {
      // The colour runs only up to a, since a premultiplied channel cannot exceed its alpha. All
      // 32896 such pairs are tried, so a rounding error in either direction shows up.
      const std::uint32_t px = (a << 24) | (c << 16) | (c << 8) | c;
      std::uint8_t A, R, G, B;
      unpremultiply(px, A, R, G, B);
      ASSERT_EQ(premultiply(A, R, G, B), a == 0 ? 0u : px) << a << " " << c;
    }

  PixelBuffer img(5, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      // Alpha goes from 0 at the first pixel to 4 * 60 + 2 = 242 at the last, so the image
      // includes a fully transparent pixel.
      const std::uint8_t a = static_cast<std::uint8_t>(x * 60 + y);
      img.at(x, y) =
          premultiply(a, static_cast<std::uint8_t>(40 * x), 200, static_cast<std::uint8_t>(90 * y));
    }
  auto png = encodePng(img);
  ASSERT_TRUE(png.has_value());
  EXPECT_TRUE(looksLikePng(*png));
  auto back = decodePng(*png);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->width, 5);
  EXPECT_EQ(back->height, 3);
  EXPECT_EQ(back->argb, img.argb);
}

TEST_F(PngTest, DecodesOtherColourTypesToPremultipliedArgb) {
  struct Case {
    const char* what;
    png_uint_32 format;
    std::vector<std::uint8_t> samples;  // one pixel
    std::uint32_t expected;
  };
  // Samples follow the order in the format's name. Half red shows the premultiplying: 0xFF at
  // alpha 0x80 becomes 0x80, giving 0x80800000. The transparent BGRA pixel loses its red
  // altogether.
  const Case cases[] = {
      {"gray", PNG_FORMAT_GRAY, {0x80}, 0xFF808080u},
      {"gray+alpha", PNG_FORMAT_GA, {0xFF, 0x80}, 0x80808080u},
      {"rgb", PNG_FORMAT_RGB, {0x10, 0x20, 0x30}, 0xFF102030u},
      {"bgra", PNG_FORMAT_BGRA, {0x00, 0x00, 0xFF, 0x00}, 0x00000000u},
      {"rgba half red", PNG_FORMAT_RGBA, {0xFF, 0x00, 0x00, 0x80}, 0x80800000u},
  };
  for (const auto& c : cases) {
    auto png = writeWithLibpng(1, 1, c.format, c.samples);
    auto img = decodePng(png);
    ASSERT_TRUE(img.has_value()) << c.what;
    EXPECT_EQ(img->argb.at(0), c.expected) << c.what << std::hex << " got " << img->argb.at(0);
  }
}

TEST_F(PngTest, AnythingElseIsACleanFailure) {
  PixelBuffer img(4, 4, 0xFF336699u);
  auto png = *encodePng(img);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  // The first byte of the compressed pixels (its chunk's checksum no longer matches either).
  std::vector<std::uint8_t> flipped = png;
  const std::string idat = "IDAT";
  auto at = std::search(flipped.begin(), flipped.end(), idat.begin(), idat.end());
  ASSERT_NE(at, flipped.end());
  // Index 4 skips the letters of the chunk type and lands on the first data byte.
  at[4] ^= 0xFF;
  // Cutting 20 bytes removes the 12-byte IEND and the last 8 bytes before it. The two size cases
  // differ: 100000 by 100000 is huge in itself, while 5000 by 5000 is meant to fail because the
  // file is too short for 25 million pixels.
  const Case cases[] = {
      {"empty", {}},
      {"jpeg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F'}},
      {"gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0}},
      {"signature only", {png.begin(), png.begin() + 8}},
      {"truncated", {png.begin(), png.begin() + static_cast<long>(png.size()) - 20}},
      {"corrupted data", flipped},
      {"huge claimed size", headerOnly(100000, 100000)},
      {"zero width", headerOnly(0, 10)},
      {"more pixels than its bytes can hold", headerOnly(5000, 5000)},
      {"a text chunk claiming a gigabyte", textChunkClaiming(1u << 30)},
  };
  log::startCapture();
  for (const auto& c : cases) EXPECT_FALSE(decodePng(c.bytes).has_value()) << c.what;
  const std::string logged = log::stopCapture();
  EXPECT_NE(logged.find("[png] not a PNG image"), std::string::npos);
  EXPECT_NE(logged.find("refused"), std::string::npos) << logged;
  EXPECT_NE(logged.find("PNG of 5000x5000 pixels refused: 57 bytes cannot hold them"),
            std::string::npos)
      << logged;
  EXPECT_NE(logged.find("broken PNG: a chunk runs past the end of its 46 bytes"), std::string::npos)
      << logged;
}

TEST_F(PngTest, EncodingRefusesInconsistentBuffers) {
  PixelBuffer bad(3, 3);
  // A 3 by 3 image needs nine values and only four are left, so encoding must compare the counts
  // before it reads the rows.
  bad.argb.resize(4);
  EXPECT_FALSE(encodePng(bad).has_value());
  EXPECT_FALSE(encodePng(PixelBuffer{}).has_value());
}

}  // namespace
}  // namespace rt
