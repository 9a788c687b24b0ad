#pragma once
// The audio backend under the sound library: decodes files and plays voices.
//
// The library owns every policy (names, channels, volumes, events); a device only makes
// noise, or pretends to, and reports which voices have played to their end.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace rt {

// A decoded asset, owned by the device that made it.
class SoundClip {
 public:
  SoundClip(std::string name, double lengthMs) : name_(std::move(name)), lengthMs_(lengthMs) {}
  virtual ~SoundClip() = default;
  SoundClip(const SoundClip&) = delete;
  SoundClip& operator=(const SoundClip&) = delete;

  const std::string& name() const { return name_; }
  double lengthMs() const { return lengthMs_; }

 private:
  std::string name_;
  double lengthMs_;
};

using VoiceId = std::uint64_t;  // 0 is never a voice

// A file that exists but cannot be decoded.
class SoundError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SoundDevice {
 public:
  virtual ~SoundDevice() = default;

  // A short description for the log ("null", "SDL_mixer 44100 Hz ...").
  virtual std::string describe() const = 0;

  // Decodes a file; throws SoundError when it cannot.
  virtual std::shared_ptr<SoundClip> load(const std::string& name,
                                          const std::filesystem::path& file) = 0;

  // Starts a voice `startMs` into the clip, played `plays` times in a row (each repeat from
  // `startMs`), at a volume of 0..1. `nowMs` is the runtime's clock. Returns 0 when no voice
  // could be started (no free channel).
  virtual VoiceId start(const std::shared_ptr<SoundClip>& clip, double startMs, int plays,
                        double volume, double nowMs) = 0;
  virtual void stop(VoiceId voice, double nowMs) = 0;
  virtual void setVolume(VoiceId voice, double volume, double nowMs) = 0;
  // Milliseconds into the clip where the voice is now.
  virtual double position(VoiceId voice, double nowMs) const = 0;
  // Voices that have played to their end since the last call, in the order they ended.
  virtual std::vector<VoiceId> takeFinished(double nowMs) = 0;
};

}  // namespace rt
