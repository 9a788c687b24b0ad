#include "runtime/device/png.hpp"

#include <png.h>

#include <cstring>
#include <memory>
#include <string>

#include "runtime/core/log.hpp"

namespace rt {
namespace {

constexpr const char* kTag = "[png] ";

std::uint8_t mulDiv255(unsigned c, unsigned a) {
  return static_cast<std::uint8_t>((c * a + 127) / 255);
}

// Frees libpng's image state on every path.
struct ImageGuard {
  png_image* img;
  ~ImageGuard() { png_image_free(img); }
};

// Every chunk's declared length fits in the bytes there are. libpng allocates a text or
// profile chunk by its declared length before reading it, so a few bytes claiming a gigabyte
// would otherwise have it allocated.
bool chunksFit(std::span<const std::uint8_t> bytes) {
  std::size_t at = 8;
  while (at + 8 <= bytes.size()) {
    const std::uint64_t length = (std::uint64_t{bytes[at]} << 24) | (bytes[at + 1] << 16) |
                                 (bytes[at + 2] << 8) | bytes[at + 3];
    if (length + 12 > bytes.size() - at) return false;
    if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) return true;
    at += static_cast<std::size_t>(length) + 12;
  }
  return true;  // what is left is too short for a chunk: libpng reports it
}

}  // namespace

std::uint32_t premultiply(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return (std::uint32_t{a} << 24) | (std::uint32_t{mulDiv255(r, a)} << 16) |
         (std::uint32_t{mulDiv255(g, a)} << 8) | std::uint32_t{mulDiv255(b, a)};
}

void unpremultiply(std::uint32_t argb, std::uint8_t& a, std::uint8_t& r, std::uint8_t& g,
                   std::uint8_t& b) {
  a = static_cast<std::uint8_t>(argb >> 24);
  auto un = [&](unsigned c) -> std::uint8_t {
    if (a == 0) return 0;
    const unsigned v = (c * 255 + a / 2u) / a;
    return static_cast<std::uint8_t>(v > 255 ? 255 : v);
  };
  r = un((argb >> 16) & 0xFF);
  g = un((argb >> 8) & 0xFF);
  b = un(argb & 0xFF);
}

bool looksLikePng(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

std::optional<PixelBuffer> decodePng(std::string_view bytes) {
  return decodePng(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<PixelBuffer> decodePng(std::span<const std::uint8_t> bytes) {
  if (!looksLikePng(bytes)) {
    log::write(kTag, "not a PNG image (" + std::to_string(bytes.size()) + " bytes)");
    return std::nullopt;
  }
  if (!chunksFit(bytes)) {
    log::write(kTag, "broken PNG: a chunk runs past the end of its " +
                         std::to_string(bytes.size()) + " bytes");
    return std::nullopt;
  }
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  ImageGuard guard{&img};
  if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) {
    log::write(kTag, std::string("unreadable PNG header: ") + img.message);
    return std::nullopt;
  }
  const std::uint64_t pixels = std::uint64_t{img.width} * img.height;
  if (img.width == 0 || img.height == 0 || pixels > kMaxImagePixels) {
    log::write(kTag, "PNG of " + std::to_string(img.width) + "x" + std::to_string(img.height) +
                         " pixels refused");
    return std::nullopt;
  }
  // Deflate expands at most 1032 times, and every row holds at least a filter byte and a bit
  // per pixel: a small file that claims many pixels cannot hold them, and its buffer (hundreds
  // of megabytes) is never made.
  const std::uint64_t leastData = pixels / 8 + img.height;
  if (leastData > std::uint64_t{bytes.size()} * 1032) {
    log::write(kTag, "PNG of " + std::to_string(img.width) + "x" + std::to_string(img.height) +
                         " pixels refused: " + std::to_string(bytes.size()) +
                         " bytes cannot hold them");
    return std::nullopt;
  }
  img.format = PNG_FORMAT_RGBA;
  // Left unfilled: a file whose data ends early then touches only the rows it really has.
  std::unique_ptr<std::uint8_t[]> rgba(new std::uint8_t[PNG_IMAGE_SIZE(img)]);
  if (!png_image_finish_read(&img, nullptr, rgba.get(), 0, nullptr)) {
    log::write(kTag, std::string("broken PNG: ") + img.message);
    return std::nullopt;
  }
  PixelBuffer out(static_cast<int>(img.width), static_cast<int>(img.height));
  for (std::size_t i = 0; i < out.argb.size(); ++i) {
    const std::uint8_t* p = &rgba[i * 4];
    out.argb[i] = premultiply(p[3], p[0], p[1], p[2]);
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> encodePng(const PixelBuffer& image) {
  if (image.empty() || image.argb.size() != static_cast<std::size_t>(image.width) *
                                                static_cast<std::size_t>(image.height)) {
    log::write(kTag, "cannot encode an image of " + std::to_string(image.width) + "x" +
                         std::to_string(image.height) + " with " +
                         std::to_string(image.argb.size()) + " pixels");
    return std::nullopt;
  }
  std::vector<std::uint8_t> rgba(image.argb.size() * 4);
  for (std::size_t i = 0; i < image.argb.size(); ++i) {
    std::uint8_t* p = &rgba[i * 4];
    unpremultiply(image.argb[i], p[3], p[0], p[1], p[2]);
  }
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = static_cast<png_uint_32>(image.width);
  img.height = static_cast<png_uint_32>(image.height);
  img.format = PNG_FORMAT_RGBA;
  ImageGuard guard{&img};
  // One pass into a buffer of the largest size the encoder can produce (asking for the size
  // first would compress the whole picture twice).
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(img);
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&img, out.data(), &size, 0, rgba.data(), 0, nullptr)) {
    log::write(kTag, std::string("encode failed: ") + img.message);
    return std::nullopt;
  }
  out.resize(size);
  return out;
}

}  // namespace rt
