#pragma once
// One playing sound. Dispatches SOUND_COMPLETE when it has played to its end (not when it
// is stopped). A channel that nobody holds plays on to its end.
#include <memory>
#include <string>

#include "runtime/core/events.hpp"
#include "runtime/sound/sound_device.hpp"
#include "runtime/sound/sound_transform.hpp"

namespace rt {

class Sound;
namespace detail {
class SoundEngine;
}

class SoundChannel : public EventDispatcher {
 public:
  static constexpr const char* SOUND_COMPLETE = "soundComplete";

  struct Passkey {
   private:
    friend class detail::SoundEngine;
    friend class Sound;
    Passkey() = default;
  };
  SoundChannel(Passkey, std::weak_ptr<detail::SoundEngine> engine, std::string name, int loops,
               SoundTransform transform);

  const std::string& soundName() const { return name_; }
  int loops() const { return loops_; }
  // Milliseconds into the sound: where it plays now, or where it stopped or ended.
  double position() const;
  const SoundTransform& soundTransform() const { return transform_; }
  // Takes effect at once on a playing channel.
  void setSoundTransform(const SoundTransform& transform);
  // Silences the channel for good; no SOUND_COMPLETE follows. Stopping twice does nothing.
  void stop();
  bool playing() const { return voice_ != 0; }

 private:
  friend class detail::SoundEngine;
  std::weak_ptr<detail::SoundEngine> engine_;
  std::string name_;
  int loops_;
  SoundTransform transform_;
  VoiceId voice_ = 0;
  double finalPosition_ = 0;
  double lengthMs_ = 0;
};

using SoundChannelPtr = std::shared_ptr<SoundChannel>;

}  // namespace rt
