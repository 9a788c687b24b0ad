/*
 * Plays generated WAVE files from a folder through a library whose device records what it is asked
 * to do instead of making sound. A test starts sounds, moves the manual runtime clock by hand,
 * then reads the channel state, the completion events and the device's records of plays, stops,
 * ends and volumes. Since channels finish only as that clock advances, the timing checks need no
 * real waiting. The exception is background preloading, where the test sleeps briefly between
 * ticks so that decoding can happen. Later tests cover missing folders, files that do not decode
 * and the sounds shipped with the game.
 */
#include "runtime/sound/sound_library.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/sound/null_sound_device.hpp"
#include "wav_fixture.hpp"

namespace rt {
namespace {

using Action = NullSoundDevice::Action;

// Members are destroyed in reverse order, so the library goes before the device, the runtime and
// the folder it was built from. Keep lib_ declared after those three.
class SoundLibraryTest : public ::testing::Test {
 protected:
  SoundLibraryTest() : dir_("sf-sounds") {
    test::writeWave(dir_.path() / "beep.wav", 500);
    test::writeWave(dir_.path() / "Milk.wav", 1200);
    test::writeWave(dir_.path() / "loop.wav", 300);
    // A file that is not a sound, there to show that names() and has() leave it out.
    std::ofstream(dir_.path() / "notes.txt") << "not a sound";
    device_ = std::make_shared<NullSoundDevice>();
    lib_ = std::make_unique<SoundLibrary>(runtime_, dir_.path(), device_);
  }

  // Attaches a completion log to a channel. Logs are numbered by the order of these calls, so the
  // first channel passed here is completed(0), the next completed(1). The listener holds the
  // channel by raw pointer, because a shared one stored in the channel's own listener would keep
  // the channel alive for good.
  void completions(const SoundChannelPtr& ch) {
    auto log = std::make_shared<std::vector<std::string>>();
    ch->addEventListener(SoundChannel::SOUND_COMPLETE, [log, ch = ch.get()](Event& e) {
      log->push_back(ch->soundName() + "@" + e.type());
    });
    logs_.push_back(log);
  }
  // The at() call throws for an index that never had a log, so a miscounted channel fails the test
  // instead of reading as zero.
  int completed(std::size_t i) const { return static_cast<int>(logs_.at(i)->size()); }

  test::TempDir dir_;
  Runtime runtime_{ClockKind::Manual};
  std::shared_ptr<NullSoundDevice> device_;
  std::unique_ptr<SoundLibrary> lib_;
  std::vector<std::shared_ptr<std::vector<std::string>>> logs_;
};

TEST_F(SoundLibraryTest, NamesComeFromTheFolderAndAreCaseSensitive) {
  // Names lose their extension and sort by byte value, which puts the capital M before the
  // lower-case letters.
  EXPECT_EQ(lib_->names(), (std::vector<std::string>{"Milk", "beep", "loop"}));
  EXPECT_TRUE(lib_->has("Milk"));
  EXPECT_FALSE(lib_->has("milk"));
  EXPECT_FALSE(lib_->has("notes"));
  EXPECT_NEAR(lib_->get("Milk")->lengthMs(), 1200, 0.5);
  EXPECT_EQ(lib_->get("beep"), lib_->get("beep"));  // decoded once
}

TEST_F(SoundLibraryTest, UnknownNameIsLoggedAndThrows) {
  log::startCapture();
  // One name per way of missing: wrong case, no such file, a path that leads out of the folder, a
  // name with its extension, and an empty name.
  for (const char* name : {"milk", "nothing", "../beep", "beep.wav", ""})
    EXPECT_THROW(lib_->play(name), UnknownSound) << name;
  std::string logged = log::stopCapture();
  EXPECT_NE(logged.find("[sound] no sound named \"nothing\""), std::string::npos) << logged;
  EXPECT_TRUE(device_->records().empty());
}

TEST_F(SoundLibraryTest, PlayIsRecordedWithNameLoopsAndVolume) {
  // The master volume is set before anything plays, so it must already be multiplied into each
  // recorded volume: 0.5 * 0.1 gives 0.05 for the loop, and 0.5 * 1 gives 0.5 for Milk.
  lib_->setMasterTransform(SoundTransform(0.5));
  auto music = lib_->play("loop", 0, 2147483647, SoundTransform(0.1));
  // Playing through the sound object, with no arguments, must take the same route as playing by
  // name: one pass, full volume of its own, master applied.
  auto effect = lib_->get("Milk")->play();
  auto late = lib_->play("beep", 200, 3);

  auto plays = device_->records(Action::Play);
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].name, "loop");
  EXPECT_EQ(plays[0].plays, 2147483647);
  EXPECT_DOUBLE_EQ(plays[0].volume, 0.05);
  EXPECT_EQ(plays[1].name, "Milk");
  EXPECT_EQ(plays[1].plays, 1);
  EXPECT_DOUBLE_EQ(plays[1].volume, 0.5);
  EXPECT_DOUBLE_EQ(plays[2].startMs, 200);
  EXPECT_EQ(plays[2].plays, 3);
  EXPECT_TRUE(music->playing());
  EXPECT_EQ(music->soundName(), "loop");
  EXPECT_EQ(lib_->playingCount(), 3u);
}

// The clock stops at 80, 140, 460, 540 and 940 ms, 20 to 40 ms to either side of the ends due at
// 100, 500 and 900 ms. Completion is noticed by polling, so it may come slightly after the exact
// end, and the gaps leave room for that.
TEST_F(SoundLibraryTest, CompletionComesOnTheRuntimeClockAfterTheFileLength) {
  auto once = lib_->play("beep");  // 500 ms
  completions(once);
  auto thrice = lib_->play("loop", 0, 3);  // 900 ms
  completions(thrice);
  auto tail = lib_->play("beep", 400);  // the last 100 ms
  completions(tail);

  runtime_.advance(80);
  EXPECT_EQ(completed(2), 0);
  runtime_.advance(60);
  EXPECT_EQ(completed(2), 1);
  EXPECT_FALSE(tail->playing());

  runtime_.advance(320);  // 460 ms
  EXPECT_EQ(completed(0), 0);
  EXPECT_TRUE(once->playing());
  EXPECT_NEAR(once->position(), 460, 1e-6);
  runtime_.advance(80);  // 540 ms
  EXPECT_EQ(completed(0), 1);
  EXPECT_FALSE(once->playing());
  // A finished channel reports the length of its file, 500, not the 540 ms that have passed on the
  // clock.
  EXPECT_NEAR(once->position(), 500, 1e-6);

  EXPECT_TRUE(thrice->playing());
  EXPECT_NEAR(thrice->position(), 540 - 300, 1e-6);  // second time round
  runtime_.advance(400);
  EXPECT_EQ(completed(1), 1);
  runtime_.advance(2000);
  EXPECT_EQ(completed(0), 1);  // once only
  // Three channels give three End records: the one that played three times ends once, not once per
  // pass.
  EXPECT_EQ(device_->records(Action::End).size(), 3u);
}

TEST_F(SoundLibraryTest, LongLoopsPlayOnAndWrap) {
  auto music = lib_->play("loop", 0, 2147483647, SoundTransform(0.1));
  completions(music);
  // Ten minutes is 600000 ms, or 2000 passes of the 300 ms file, so the position must wrap into
  // the range from 0 up to but not including 300.
  runtime_.advance(10 * 60 * 1000);
  EXPECT_TRUE(music->playing());
  EXPECT_EQ(completed(0), 0);
  EXPECT_GE(music->position(), 0);
  EXPECT_LT(music->position(), 300);
}

TEST_F(SoundLibraryTest, StopSilencesWithoutCompletionAndKeepsThePosition) {
  auto ch = lib_->play("beep");
  completions(ch);
  runtime_.advance(200);
  double at = ch->position();
  EXPECT_GT(at, 0);
  ch->stop();
  // The second stop must do nothing, which the single Stop record below confirms.
  ch->stop();
  EXPECT_FALSE(ch->playing());
  // Runs well past the 500 ms at which the sound would have ended, so a completion still pending
  // after the stop would show up here.
  runtime_.advance(1000);
  EXPECT_EQ(completed(0), 0);
  EXPECT_DOUBLE_EQ(ch->position(), at);
  auto stops = device_->records(Action::Stop);
  ASSERT_EQ(stops.size(), 1u);
  EXPECT_EQ(stops[0].name, "beep");
  EXPECT_TRUE(device_->records(Action::End).empty());
}

TEST_F(SoundLibraryTest, ADroppedChannelPlaysOnToItsEnd) {
  // The returned channel is thrown away at once. The sound must still run to its natural end,
  // recorded as End and not as Stop.
  lib_->play("beep");
  runtime_.advance(100);
  EXPECT_EQ(device_->sounding("beep"), 1);
  runtime_.advance(500);
  EXPECT_EQ(device_->sounding("beep"), 0);
  ASSERT_EQ(device_->records(Action::End).size(), 1u);
  EXPECT_TRUE(device_->records(Action::Stop).empty());
}

TEST_F(SoundLibraryTest, StopAllSilencesEveryChannel) {
  auto music = lib_->play("loop", 0, 2147483647, SoundTransform(0.1));
  completions(music);
  lib_->play("beep");
  auto milk = lib_->play("Milk");
  completions(milk);
  lib_->stopAll();
  EXPECT_EQ(lib_->playingCount(), 0u);
  EXPECT_TRUE(device_->voices().empty());
  EXPECT_EQ(device_->records(Action::Stop).size(), 3u);
  EXPECT_FALSE(music->playing());
  // Longer than Milk's 1200 ms, so a completion that outlived stopAll() would have fired by now.
  runtime_.advance(3000);
  EXPECT_EQ(completed(0) + completed(1), 0);
  // Playing again afterwards works as before.
  auto again = lib_->play("loop", 0, 2147483647, SoundTransform(0.1));
  EXPECT_TRUE(again->playing());
  EXPECT_EQ(device_->sounding("loop"), 1);
}

TEST_F(SoundLibraryTest, VolumeChangesReachPlayingChannels) {
  auto music = lib_->play("loop", 0, 10, SoundTransform(0.1));
  auto effect = lib_->play("Milk");
  music->setSoundTransform(SoundTransform(0.4));
  lib_->setMasterTransform(SoundTransform(0.5));
  lib_->setMasterTransform(SoundTransform(2.0));  // clamped to full loudness
  auto vols = device_->records(Action::Volume);
  // One record for the music's own change, then two for each master change, as both channels are
  // told: 1 + 2 + 2.
  ASSERT_EQ(vols.size(), 5u);
  EXPECT_DOUBLE_EQ(vols[0].volume, 0.4);
  EXPECT_DOUBLE_EQ(vols[1].volume, 0.2);
  EXPECT_DOUBLE_EQ(vols[2].volume, 0.5);
  // The limit applies to the product, not to the master value: 0.4 * 2.0 stays 0.8, while 1.0 *
  // 2.0 comes down to 1.0.
  EXPECT_DOUBLE_EQ(vols[3].volume, 0.8);
  EXPECT_DOUBLE_EQ(vols[4].volume, 1.0);
  // The channel's own transform stays as it was set; the master factor shows only in what the
  // device receives.
  EXPECT_DOUBLE_EQ(music->soundTransform().volume, 0.4);
}

// The listener calls back into the library while the library is still reporting a completion, so
// starting a channel at that moment must not upset the pass over the playing ones.
TEST_F(SoundLibraryTest, ACompletionListenerMayStartTheNextSound) {
  auto first = lib_->play("beep");
  SoundChannelPtr second;
  first->addEventListener(SoundChannel::SOUND_COMPLETE,
                          [&](Event&) { second = lib_->play("Milk"); });
  runtime_.advance(600);
  ASSERT_TRUE(second);
  EXPECT_TRUE(second->playing());
  EXPECT_EQ(device_->sounding("Milk"), 1);
  auto plays = device_->records(Action::Play);
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_GE(plays[1].atMs, 500);
}

TEST_F(SoundLibraryTest, ClosingTheLibraryStopsItsSounds) {
  // Both the channel and the sound object are held past the library's end, so each must cope with
  // the library being gone.
  auto ch = lib_->play("loop", 0, 100);
  auto sound = lib_->get("beep");
  lib_.reset();
  EXPECT_FALSE(ch->playing());
  EXPECT_TRUE(device_->voices().empty());
  auto late = sound->play();  // harmless: an inert channel
  EXPECT_FALSE(late->playing());
  runtime_.advance(100);  // the poller is gone
}

TEST(SoundLibraryFolder, AMissingFolderIsLoggedAndHasNoSounds) {
  Runtime runtime{ClockKind::Manual};
  // Capture starts before construction because the constructor itself logs the unreadable folder,
  // and does so without throwing.
  log::startCapture();
  SoundLibrary lib(runtime, "/nonexistent/sounds", std::make_shared<NullSoundDevice>());
  std::string logged = log::stopCapture();
  EXPECT_TRUE(lib.names().empty());
  EXPECT_NE(logged.find("[sound] cannot read the sound folder"), std::string::npos) << logged;
  EXPECT_THROW(lib.get("click"), UnknownSound);
}

TEST(SoundLibraryFolder, BrokenFilesFailOnUseAndDropOutOnPreload) {
  test::TempDir dir("sf-broken");
  test::writeWave(dir.path() / "good.wav", 100);
  std::ofstream(dir.path() / "bad.ogg") << "garbage";
  Runtime runtime{ClockKind::Manual};
  SoundLibrary lib(runtime, dir.path(), std::make_shared<NullSoundDevice>());
  log::startCapture();
  // The broken file is found by name when the library opens; it fails only once it is decoded.
  // Asking for it throws, while preloadAll() logs the failure, carries on and removes the name.
  EXPECT_THROW(lib.get("bad"), SoundError);
  lib.preloadAll();
  std::string logged = log::stopCapture();
  EXPECT_NE(logged.find("bad.ogg"), std::string::npos) << logged;
  EXPECT_EQ(lib.names(), std::vector<std::string>{"good"});
}

TEST(SoundLibraryAssets, TheGameSoundsAllDecode) {
  const char* root = std::getenv("SF_SOURCE_DIR");
  Runtime runtime{ClockKind::Manual};
  SoundLibrary lib(runtime, std::filesystem::path(root ? root : ".") / "assets" / "sounds",
                   std::make_shared<NullSoundDevice>());
  std::size_t before = lib.names().size();
  lib.preloadAll();
  // Preloading drops the names of files that fail to decode, so an unchanged count means that they
  // all decoded.
  EXPECT_EQ(lib.names().size(), before);
  for (const char* name :
       {"bgSound", "click", "cupopen", "Milk", "powder2", "eggt", "eggc", "objectPut", "oilPouring",
        "OvenOpen", "OvenClose", "eatsound", "mixer", "ovanrun"}) {
    ASSERT_TRUE(lib.has(name)) << name;
    EXPECT_GT(lib.get(name)->lengthMs(), 50) << name;
  }
}

}  // namespace
}  // namespace rt

namespace rt {
namespace {

// Counts decodes, from whichever thread makes them.
class CountingDevice : public NullSoundDevice {
 public:
  // Atomic because load() may run on a background thread while the test reads the count.
  std::atomic<int> loads{0};
  std::shared_ptr<SoundClip> load(const std::string& name,
                                  const std::filesystem::path& file) override {
    // Counted before decoding starts, so a load that throws is counted too.
    ++loads;
    return NullSoundDevice::load(name, file);
  }
};

TEST(SoundLibraryPreload, BackgroundDecodingIsTakenOverAtATickAndNotRepeated) {
  test::TempDir dir("sf-preload");
  for (const char* n : {"a", "b", "c", "d"})
    test::writeWave(dir.path() / (std::string(n) + ".wav"), 200);
  std::ofstream(dir.path() / "bad.ogg") << "garbage";
  Runtime runtime{ClockKind::Manual};
  auto device = std::make_shared<CountingDevice>();
  SoundLibrary lib(runtime, dir.path(), device);
  lib.get("a");  // decoded before: not again
  log::startCapture();
  lib.preloadInBackground();
  // A decode is counted before its result is handed over: tick until the failure is taken.
  std::string logged;
  // Each round gives the decoder a millisecond of real time, runs one frame so finished work can
  // be taken over, then drains the log. Capture has to be restarted because reading it also ends
  // it. The limit of 2000 rounds turns a decoder that never reports into a failed check instead of
  // a hang.
  for (int i = 0; i < 2000 && logged.find("bad.ogg") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    runtime.advanceFrames(1);
    logged += log::stopCapture();
    log::startCapture();
  }
  log::stopCapture();
  EXPECT_EQ(device->loads, 5);  // a, then b, c, d and the broken one
  EXPECT_NE(logged.find("bad.ogg"), std::string::npos) << logged;
  // These plays must use the clips already taken over, so the count stays at five.
  for (const char* n : {"a", "b", "c", "d"}) lib.play(n);
  EXPECT_EQ(device->loads, 5);
  EXPECT_THROW(lib.get("bad"), SoundError);
}

}  // namespace
}  // namespace rt
