/*
 * Assembles a PCM file in memory and writes it in one go, with the RIFF header built last because
 * it needs the finished body's size.
 */
#pragma once
#include "support/temp_dir.hpp"
// Writes small RIFF WAVE files for tests: silence of a given length and layout.
#include <unistd.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace rt::test {

struct WaveLayout {
  int rate = 8000;
  int channels = 1;
  int bits = 16;
  // An extra chunk of this many bytes between "fmt " and "data" (odd sizes get a pad byte).
  int extraChunk = 0;
};

// Appends the low bytes of v, least significant first: 8000 (0x1F40) in four bytes becomes 40 1F
// 00 00.
inline void putLe(std::vector<char>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

inline void writeWave(const std::filesystem::path& file, double lengthMs, WaveLayout l = {}) {
  // Rounds to the nearest frame. With the default layout 500 ms gives 4000 frames, or 8000 data
  // bytes.
  std::uint32_t frames = static_cast<std::uint32_t>(lengthMs * l.rate / 1000.0 + 0.5);
  std::uint32_t block = static_cast<std::uint32_t>(l.channels * l.bits / 8);
  std::uint32_t dataBytes = frames * block;
  std::vector<char> body;
  body.insert(body.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  putLe(body, 16, 4);
  putLe(body, 1, 2);  // PCM
  putLe(body, static_cast<std::uint32_t>(l.channels), 2);
  putLe(body, static_cast<std::uint32_t>(l.rate), 4);
  putLe(body, static_cast<std::uint32_t>(l.rate) * block, 4);
  putLe(body, block, 2);
  putLe(body, static_cast<std::uint32_t>(l.bits), 2);
  if (l.extraChunk > 0) {
    body.insert(body.end(), {'L', 'I', 'S', 'T'});
    putLe(body, static_cast<std::uint32_t>(l.extraChunk), 4);
    // The pad byte is not counted in the chunk size: a size of 3 is written as 3 but followed by
    // four bytes.
    body.insert(body.end(), static_cast<std::size_t>(l.extraChunk + (l.extraChunk & 1)), 'x');
  }
  body.insert(body.end(), {'d', 'a', 't', 'a'});
  putLe(body, dataBytes, 4);
  // Eight-bit samples are unsigned, so their silence is the midpoint 0x80, not zero.
  body.insert(body.end(), dataBytes, l.bits == 8 ? char(0x80) : char(0));
  std::vector<char> file_bytes{'R', 'I', 'F', 'F'};
  // The RIFF size leaves out its own eight-byte header.
  putLe(file_bytes, static_cast<std::uint32_t>(body.size()), 4);
  file_bytes.insert(file_bytes.end(), body.begin(), body.end());
  std::ofstream(file, std::ios::binary)
      .write(file_bytes.data(), static_cast<std::streamsize>(file_bytes.size()));
}

using rt::test::TempDir;

}  // namespace rt::test
