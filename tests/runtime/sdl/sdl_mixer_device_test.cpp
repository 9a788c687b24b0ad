// SDL_mixer behind the sound library, on SDL's silent "dummy" audio driver.
#include "runtime/sdl/sdl_mixer_device.hpp"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>

#include "runtime/core/runtime.hpp"
#include "runtime/sound/sound_file.hpp"
#include "runtime/sound/sound_library.hpp"
#include "runtime/sound/wav_fixture.hpp"

namespace rt::sdl {
namespace {

// Each test gets a device with four channels and a 300 ms tone on disk. The driver variable has to
// be set before the device opens, since SDL picks its audio driver then.
class SdlMixerDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    device_ = SdlMixerDevice::open(4);
    // A fatal failure in SetUp keeps the test body from running, so the tests can use device_
    // without checking it.
    ASSERT_TRUE(device_) << "the dummy audio driver always opens";
    test::writeWave(dir_.path() / "tone.wav", 300, {22050, 1, 16, 0});
  }
  test::TempDir dir_{"sf-mixer"};
  std::shared_ptr<SdlMixerDevice> device_;
};

TEST_F(SdlMixerDeviceTest, DecodedLengthsMatchTheFiles) {
  const char* root = std::getenv("SF_SOURCE_DIR");
  auto sounds = std::filesystem::path(root ? root : ".") / "assets" / "sounds";
  // Two independent measures are compared: the length of the clip the device loaded and the length
  // soundFileLengthMs works out from the file.
  for (auto file : {dir_.path() / "tone.wav", sounds / "click.ogg", sounds / "mixer.ogg"}) {
    auto clip = device_->load("x", file);
    EXPECT_NEAR(clip->lengthMs(), soundFileLengthMs(file), 1.0) << file;
  }
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // load reads it.
  std::ofstream(dir_.path() / "bad.ogg") << "nothing";
  EXPECT_THROW(device_->load("bad", dir_.path() / "bad.ogg"), SoundError);
}

TEST_F(SdlMixerDeviceTest, VoicesTakeChannelsUntilStopped) {
  auto clip = device_->load("tone", dir_.path() / "tone.wav");
  std::vector<VoiceId> voices;
  // 100000 passes of 300 ms last over eight hours, so no channel frees itself during the test.
  for (int i = 0; i < 4; ++i) voices.push_back(device_->start(clip, 0, 100000, 0.5, 0));
  for (VoiceId v : voices) EXPECT_NE(v, 0u);
  EXPECT_EQ(device_->start(clip, 0, 1, 1, 0), 0u) << "all four channels are busy";
  device_->stop(voices[1], 0);
  // Takes the channel just freed, starting 100 ms into the tone. Playback moves on in the
  // meantime, so the position is checked as a range: from 100 up to the 300 ms length.
  VoiceId again = device_->start(clip, 100, 100000, 1, 0);
  EXPECT_NE(again, 0u);
  double at = device_->position(again, 0);
  EXPECT_GE(at, 100);
  EXPECT_LT(at, 300);
  auto finished = device_->takeFinished(0);
  EXPECT_TRUE(finished.empty()) << "stopped voices do not finish, long loops have not";
  device_->setVolume(again, 0.25, 0);
  device_->stop(again, 0);
  // Stopping a voice that has already been stopped must do no harm.
  device_->stop(again, 0);
}

TEST_F(SdlMixerDeviceTest, StartingAtTheEndFinishesAtOnce) {
  auto clip = device_->load("tone", dir_.path() / "tone.wav");
  // Nothing is left to play, yet the caller still gets a real voice id, and that voice is reported
  // as finished straight away.
  VoiceId v = device_->start(clip, clip->lengthMs(), 1, 1, 0);
  ASSERT_NE(v, 0u);
  auto finished = device_->takeFinished(0);
  EXPECT_EQ(finished, std::vector<VoiceId>{v});
}

TEST_F(SdlMixerDeviceTest, TheLibraryPlaysAndStopsThroughIt) {
  Runtime runtime{ClockKind::Manual};
  SoundLibrary lib(runtime, dir_.path(), device_);
  // The largest int as the loop count keeps the music going until stopAll ends it.
  auto music = lib.play("tone", 0, 2147483647, SoundTransform(0.1));
  auto effect = lib.play("tone");
  EXPECT_TRUE(music->playing());
  EXPECT_EQ(lib.playingCount(), 2u);
  lib.stopAll();
  EXPECT_FALSE(music->playing());
  EXPECT_FALSE(effect->playing());
  EXPECT_EQ(lib.playingCount(), 0u);
}

// The background music is longer than kStreamedAboveMs: streamed, one at a time.
TEST_F(SdlMixerDeviceTest, LongSoundsStreamOneAtATime) {
  const auto file = dir_.path() / "long.wav";
  // The low rate keeps the file small: 10.5 s at 8000 frames of 2 bytes is 168,000 bytes.
  test::writeWave(file, 10'500, {8000, 1, 16, 0});
  auto clip = device_->load("long", file);
  EXPECT_NEAR(clip->lengthMs(), 10'500, 1);
  VoiceId first = device_->start(clip, 0, 2147483647, 0.5, 0);
  ASSERT_NE(first, 0u);
  EXPECT_TRUE(Mix_PlayingMusic());
  EXPECT_LT(device_->position(first, 0), 200);
  VoiceId later = device_->start(clip, 5'000, 1, 1, 0);  // takes over
  ASSERT_NE(later, 0u);
  EXPECT_GE(device_->position(later, 0), 5'000);
  // A voice pushed out by a later stream counts as finished and is reported once, unlike one ended
  // through stop.
  EXPECT_EQ(device_->takeFinished(0), std::vector<VoiceId>{first});
  auto effect = device_->load("tone", dir_.path() / "tone.wav");  // beside it, on a channel
  EXPECT_NE(device_->start(effect, 0, 1, 1, 0), 0u);
  device_->setVolume(later, 0.1, 0);
  device_->stop(later, 0);
  EXPECT_FALSE(Mix_PlayingMusic());
  EXPECT_TRUE(device_->takeFinished(0).empty()) << "a stopped stream does not finish";
}

}  // namespace
}  // namespace rt::sdl
