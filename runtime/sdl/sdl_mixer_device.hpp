#pragma once
// Sound through SDL_mixer: every short asset is decoded to a chunk and plays on a mixing
// channel of its own. One longer than kStreamedAboveMs (the background music) is streamed from
// its file instead, which keeps megabytes of samples out of memory: one stream plays at a time
// (a new one stops the last) and its repeats start from its beginning. Voice times run on the
// real clock, as the audio does.
#include <memory>

#include "runtime/sound/sound_device.hpp"

namespace rt::sdl {

class MixClip;

class SdlMixerDevice : public SoundDevice {
 public:
  static constexpr double kStreamedAboveMs = 10'000;

  // Opens the default audio output with this many mixing channels. Returns null, after a
  // log line, when there is no usable audio device.
  static std::shared_ptr<SdlMixerDevice> open(int channels = 32);
  ~SdlMixerDevice() override;

  std::string describe() const override;
  std::shared_ptr<SoundClip> load(const std::string& name,
                                  const std::filesystem::path& file) override;
  VoiceId start(const std::shared_ptr<SoundClip>& clip, double startMs, int plays, double volume,
                double nowMs) override;
  void stop(VoiceId voice, double nowMs) override;
  void setVolume(VoiceId voice, double volume, double nowMs) override;
  double position(VoiceId voice, double nowMs) const override;
  std::vector<VoiceId> takeFinished(double nowMs) override;

  struct Impl;
  explicit SdlMixerDevice(std::unique_ptr<Impl> impl);

 private:
  VoiceId startStreamed(const std::shared_ptr<MixClip>& clip, double startMs, int plays,
                        double volume);
  std::unique_ptr<Impl> impl_;
};

}  // namespace rt::sdl
