/*
 * Encodes the picture in memory before touching the disk, so an empty or unencodable picture
 * leaves the target file as it was.
 */
#include "app/png_file.hpp"

#include <stdexcept>

#include "runtime/device/atomic_file.hpp"
#include "runtime/device/png.hpp"

namespace sf::app {

void writePng(const rt::PixelBuffer& picture, const std::filesystem::path& file) {
  if (picture.empty()) throw std::runtime_error("no picture to write to " + file.string());
  auto bytes = rt::encodePng(picture);
  if (!bytes) throw std::runtime_error("cannot encode a PNG for " + file.string());
  // The writer reports success as an empty string.
  if (std::string err = rt::fileio::writeFileAtomic(file, *bytes); !err.empty())
    throw std::runtime_error("cannot write " + file.string() + ": " + err);
}

}  // namespace sf::app
