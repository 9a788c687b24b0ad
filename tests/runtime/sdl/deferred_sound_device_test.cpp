// The audio output opened beside the first frames.
#include "runtime/sdl/deferred_sound_device.hpp"

#include <gtest/gtest.h>

#include <future>

#include "runtime/sound/null_sound_device.hpp"
#include "runtime/sound/wav_fixture.hpp"

namespace rt::sdl {
namespace {

TEST(DeferredSoundDevice, UntilOpenNothingWaitsButLoadingAndPlaying) {
  test::TempDir dir("sf-deferred");
  test::writeWave(dir.path() / "tone.wav", 200, {22050, 1, 16, 0});
  std::promise<void> letOpen;
  auto opened = std::make_shared<NullSoundDevice>();
  // The opener cannot return before letOpen is fulfilled, so the checks ahead of set_value meet a
  // device that is still opening. Were it run inside the constructor, the test would hang here.
  DeferredSoundDevice device([gate = letOpen.get_future().share(), opened] {
    gate.wait();
    return opened;
  });
  EXPECT_FALSE(device.isOpen());
  EXPECT_EQ(device.describe(), "an audio output still opening");
  EXPECT_TRUE(device.takeFinished(0).empty());

  // load waits for the output, so it needs a thread of its own; called directly it would block
  // before set_value is reached.
  auto loading =
      std::async(std::launch::async, [&] { return device.load("tone", dir.path() / "tone.wav"); });
  EXPECT_EQ(loading.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
  letOpen.set_value();
  auto clip = loading.get();
  EXPECT_TRUE(device.isOpen());
  EXPECT_EQ(device.describe(), opened->describe());
  VoiceId voice = device.start(clip, 0, 1, 0.5, 0);
  ASSERT_NE(voice, 0u);
  EXPECT_EQ(opened->records().size(), 1u);
  // The 200 ms tone, started at time 0 for one pass, is over by 1000.
  EXPECT_EQ(device.takeFinished(1000), std::vector<VoiceId>{voice});
}

TEST(DeferredSoundDevice, WithoutAnAudioOutputTheSilentDeviceStandsIn) {
  test::TempDir dir("sf-deferred");
  test::writeWave(dir.path() / "tone.wav", 200, {22050, 1, 16, 0});
  // A null result from the opener means no output. Loading must still give the true length, and
  // voices must still run out: the 200 ms tone has finished by 300.
  DeferredSoundDevice device([] { return std::shared_ptr<SoundDevice>(); });
  auto clip = device.load("tone", dir.path() / "tone.wav");
  EXPECT_NEAR(clip->lengthMs(), 200, 1);
  VoiceId voice = device.start(clip, 0, 1, 1, 0);
  EXPECT_NE(voice, 0u);
  EXPECT_EQ(device.takeFinished(300), std::vector<VoiceId>{voice});
}

}  // namespace
}  // namespace rt::sdl
