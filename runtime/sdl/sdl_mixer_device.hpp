#pragma once
// Sound through SDL_mixer: every asset is decoded to a chunk (music too; it gets a channel
// of its own like any effect). Voice times run on the real clock, as the audio does.
#include <memory>

#include "runtime/sound/sound_device.hpp"

namespace rt::sdl {

class SdlMixerDevice : public SoundDevice {
 public:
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
  std::unique_ptr<Impl> impl_;
};

}  // namespace rt::sdl
