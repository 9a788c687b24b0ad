/*
 * Passes sound calls on to a device that a task on another thread opens, holding the result in a
 * shared future. Most calls go through device(), which blocks until the opener has returned, while
 * describe() and takeFinished() check isOpen() first and answer at once.
 */
#include "runtime/sdl/deferred_sound_device.hpp"

#include <chrono>

#include "runtime/sound/null_sound_device.hpp"

namespace rt::sdl {

DeferredSoundDevice::DeferredSoundDevice(Opener open)
    : device_(std::async(std::launch::async, [open = std::move(open)] {
                std::shared_ptr<SoundDevice> d = open();
                // Replacing null inside the task lets device() dereference the result without a
                // check.
                if (!d) d = std::make_shared<NullSoundDevice>(false);
                return d;
              }).share()) {}

// wait() does not rethrow an exception stored by the opener, as get() would.
DeferredSoundDevice::~DeferredSoundDevice() { device_.wait(); }

bool DeferredSoundDevice::isOpen() const {
  // A zero timeout only polls, so asking never blocks the caller.
  return device_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

SoundDevice& DeferredSoundDevice::device() const { return *device_.get(); }

std::string DeferredSoundDevice::describe() const {
  return isOpen() ? device().describe() : "an audio output still opening";
}

std::shared_ptr<SoundClip> DeferredSoundDevice::load(const std::string& name,
                                                     const std::filesystem::path& file) {
  return device().load(name, file);
}

VoiceId DeferredSoundDevice::start(const std::shared_ptr<SoundClip>& clip, double startMs,
                                   int plays, double volume, double nowMs) {
  return device().start(clip, startMs, plays, volume, nowMs);
}

void DeferredSoundDevice::stop(VoiceId voice, double nowMs) { device().stop(voice, nowMs); }

void DeferredSoundDevice::setVolume(VoiceId voice, double volume, double nowMs) {
  device().setVolume(voice, volume, nowMs);
}

double DeferredSoundDevice::position(VoiceId voice, double nowMs) const {
  return device().position(voice, nowMs);
}

// Before the device is open no voice can have started.
std::vector<VoiceId> DeferredSoundDevice::takeFinished(double nowMs) {
  if (!isOpen()) return {};
  return device().takeFinished(nowMs);
}

}  // namespace rt::sdl
