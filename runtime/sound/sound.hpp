#pragma once
// A sound asset, looked up by name in a SoundLibrary. Cheap to copy around; each play
// gets its own channel.
#include <memory>
#include <string>

#include "runtime/sound/sound_channel.hpp"

namespace rt {

class Sound {
 public:
  Sound(std::shared_ptr<SoundClip> clip, std::weak_ptr<detail::SoundEngine> engine)
      : clip_(std::move(clip)), engine_(std::move(engine)) {}

  const std::string& name() const { return clip_->name(); }
  double lengthMs() const { return clip_->lengthMs(); }

  // Plays from `startMs`, `loops` times in a row (each repeat from `startMs`; 0 and 1 both
  // play once), at the transform's volume times the master volume.
  SoundChannelPtr play(double startMs = 0, int loops = 0,
                       const SoundTransform& transform = SoundTransform{}) const;

 private:
  std::shared_ptr<SoundClip> clip_;
  std::weak_ptr<detail::SoundEngine> engine_;
};

using SoundPtr = std::shared_ptr<Sound>;

}  // namespace rt
