#pragma once
// Internal: the playing state shared by a library, its sounds and its channels.
#include <functional>
#include <map>
#include <memory>

#include "runtime/sound/sound_channel.hpp"
#include "runtime/sound/sound_device.hpp"

namespace rt::detail {

class SoundEngine : public std::enable_shared_from_this<SoundEngine> {
 public:
  SoundEngine(std::shared_ptr<SoundDevice> device, std::function<double()> nowMs)
      : device_(std::move(device)), now_(std::move(nowMs)) {}

  SoundChannelPtr play(const std::shared_ptr<SoundClip>& clip, double startMs, int loops,
                       const SoundTransform& transform);
  void stop(SoundChannel& channel);
  void stopAll();
  void applyVolume(SoundChannel& channel);
  double position(const SoundChannel& channel) const;
  void setMaster(const SoundTransform& t);
  const SoundTransform& master() const { return master_; }
  // Ends the channels whose voices have played out and tells their listeners.
  void deliverCompletions();

  SoundDevice& device() { return *device_; }
  const std::shared_ptr<SoundDevice>& devicePtr() const { return device_; }
  std::size_t playingCount() const { return playing_.size(); }

 private:
  double volumeFor(const SoundChannel& channel) const;

  std::shared_ptr<SoundDevice> device_;
  std::function<double()> now_;
  SoundTransform master_;
  // Playing channels are held here so that they play on when the game drops them.
  std::map<VoiceId, SoundChannelPtr> playing_;
};

}  // namespace rt::detail
