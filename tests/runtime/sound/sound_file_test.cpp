/*
 * Checks that a sound's length can be worked out from its file alone, without an audio device.
 * Wave files are written to a temporary directory in several layouts, Vorbis files come from the
 * project's assets, and damaged or missing files must raise SoundError. The assets are found
 * through SF_SOURCE_DIR, or from the working directory when it is unset.
 */
#include "runtime/sound/sound_file.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "runtime/sound/sound_device.hpp"
#include "wav_fixture.hpp"

namespace rt {
namespace {

std::filesystem::path assetSounds() {
  const char* root = std::getenv("SF_SOURCE_DIR");
  return std::filesystem::path(root ? root : ".") / "assets" / "sounds";
}

TEST(SoundFile, WaveLengthFollowsItsLayout) {
  test::TempDir dir("sf-wave");
  struct Case {
    double ms;
    test::WaveLayout layout;
  };
  // 500 ms at 8000 Hz is exactly 4000 frames, but 250 ms at 22050 Hz is 5512.5, which no file can
  // hold; the 0.2 ms tolerance covers such rounding.
  const Case cases[] = {
      {500, {8000, 1, 16, 0}},
      {250, {22050, 2, 16, 0}},
      {1000, {11025, 1, 8, 0}},
      {320, {8000, 2, 16, 7}},  // odd extra chunk with its pad byte before the data
  };
  for (const auto& c : cases) {
    auto file = dir.path() / "t.wav";
    test::writeWave(file, c.ms, c.layout);
    EXPECT_NEAR(soundFileLengthMs(file), c.ms, 0.2)
        << c.layout.rate << " Hz, " << c.layout.channels << " ch, " << c.layout.bits << " bit";
  }
}

TEST(SoundFile, VorbisLengthIsTheDecodedLength) {
  // The game's own assets: lengths as sox reports them.
  EXPECT_NEAR(soundFileLengthMs(assetSounds() / "mixer.ogg"), 2000.0, 1.0);
  EXPECT_NEAR(soundFileLengthMs(assetSounds() / "click.ogg"), 134.0, 1.0);
}

TEST(SoundFile, UnreadableFilesThrow) {
  test::TempDir dir("sf-bad");
  auto write = [&](const std::string& name, const std::string& bytes) {
    // The temporary stream closes here, so the bytes are on disk before the path is returned.
    std::ofstream(dir.path() / name, std::ios::binary) << bytes;
    return dir.path() / name;
  };
  test::writeWave(dir.path() / "whole.wav", 100);
  std::ifstream whole(dir.path() / "whole.wav", std::ios::binary);
  std::string head(36, '\0');
  whole.read(head.data(), 36);  // up to the end of the format chunk: no data chunk

  EXPECT_THROW(soundFileLengthMs(dir.path() / "missing.wav"), SoundError);
  EXPECT_THROW(soundFileLengthMs(write("empty.wav", "")), SoundError);
  EXPECT_THROW(soundFileLengthMs(write("text.ogg", "not a sound at all")), SoundError);
  EXPECT_THROW(soundFileLengthMs(write("fakeogg.ogg", "OggS but nothing after")), SoundError);
  EXPECT_THROW(soundFileLengthMs(write("nodata.wav", head)), SoundError);
}

}  // namespace
}  // namespace rt
