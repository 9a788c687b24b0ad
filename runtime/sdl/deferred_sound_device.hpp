#pragma once
// A sound device opened on a thread of its own, so that opening the audio output does not
// delay the first picture. Until it is open it describes itself as opening and reports no
// finished voices; loading a sound or starting a voice waits for it. When opening gives no
// device, the silent one stands in.
#include <functional>
#include <future>
#include <memory>

#include "runtime/sound/sound_device.hpp"

namespace rt::sdl {

class DeferredSoundDevice : public SoundDevice {
 public:
  using Opener = std::function<std::shared_ptr<SoundDevice>()>;
  explicit DeferredSoundDevice(Opener open);
  // Waits for the opening to end.
  ~DeferredSoundDevice() override;

  bool isOpen() const;

  std::string describe() const override;
  std::shared_ptr<SoundClip> load(const std::string& name,
                                  const std::filesystem::path& file) override;
  VoiceId start(const std::shared_ptr<SoundClip>& clip, double startMs, int plays, double volume,
                double nowMs) override;
  void stop(VoiceId voice, double nowMs) override;
  void setVolume(VoiceId voice, double volume, double nowMs) override;
  double position(VoiceId voice, double nowMs) const override;
  std::vector<VoiceId> takeFinished(double nowMs) override;

 private:
  SoundDevice& device() const;
  std::shared_future<std::shared_ptr<SoundDevice>> device_;
};

}  // namespace rt::sdl
