/*
 * Works out playing time from a file's headers, choosing the reader by the first bytes and not by
 * the extension. WAVE files are walked chunk by chunk until the data chunk, whose size is divided
 * by the byte rate; Ogg files are handed to vorbisfile. Every failure found here leaves through
 * fail as a SoundError naming the file.
 */
#include "runtime/sound/sound_file.hpp"

// Only ov_fopen is used; the header's static callback tables would go unused.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "runtime/sound/sound_device.hpp"

namespace rt {
namespace {

// Assembles the bytes explicitly, so the result does not depend on the machine's byte order or on
// alignment.
std::uint32_t le32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& why) {
  throw SoundError(file.string() + ": " + why);
}

double waveLengthMs(std::ifstream& in, const std::filesystem::path& file) {
  std::uint32_t byteRate = 0;
  bool haveFormat = false;
  unsigned char head[8];
  // Skips the RIFF tag, the overall size and the WAVE tag; chunks start right after.
  in.seekg(12);
  while (in.read(reinterpret_cast<char*>(head), 8)) {
    std::uint32_t size = le32(head + 4);
    if (std::memcmp(head, "fmt ", 4) == 0) {
      if (size < 16) fail(file, "short format chunk");
      std::array<unsigned char, 16> fmt{};
      if (!in.read(reinterpret_cast<char*>(fmt.data()), 16)) fail(file, "truncated format chunk");
      byteRate = le32(fmt.data() + 8);
      if (le16(fmt.data() + 2) == 0 || byteRate == 0) fail(file, "format without samples");
      haveFormat = true;
      // Steps over any format extension plus the pad byte that follows an odd-sized chunk. Size 18
      // skips 2 more bytes; size 17 skips 1 + 1.
      in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
    } else if (std::memcmp(head, "data", 4) == 0) {
      if (!haveFormat) fail(file, "data before format");
      // Uses the size the header declares, without reading samples: 176400 bytes at 88200 bytes
      // per second make 2000 ms.
      return 1000.0 * static_cast<double>(size) / static_cast<double>(byteRate);
    } else {
      in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
    }
  }
  fail(file, "no data chunk");
}

double vorbisLengthMs(const std::filesystem::path& file) {
  OggVorbis_File vf;
  if (ov_fopen(file.c_str(), &vf) != 0) fail(file, "not an Ogg Vorbis stream");
  // Negative when vorbisfile cannot tell the length. The stream is cleared before that is checked,
  // so the throw below leaks nothing.
  double seconds = ov_time_total(&vf, -1);
  ov_clear(&vf);
  if (seconds < 0) fail(file, "Ogg Vorbis stream of unknown length");
  return seconds * 1000.0;
}

}  // namespace

double soundFileLengthMs(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) fail(file, "cannot be opened");
  std::array<char, 12> magic{};
  in.read(magic.data(), magic.size());
  // A file shorter than 12 bytes fails the read but still sets gcount, so each comparison first
  // makes sure its bytes were really read.
  if (in.gcount() >= 4 && std::memcmp(magic.data(), "OggS", 4) == 0) return vorbisLengthMs(file);
  if (in.gcount() == 12 && std::memcmp(magic.data(), "RIFF", 4) == 0 &&
      std::memcmp(magic.data() + 8, "WAVE", 4) == 0)
    return waveLengthMs(in, file);
  fail(file, "neither RIFF WAVE nor Ogg");
}

}  // namespace rt
