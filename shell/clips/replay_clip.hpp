#pragma once
// A replay animation: plays from frame 1 to its last frame and waits there; a press on its
// button `play1` plays it again from frame 2.
#include <string_view>

#include "runtime/art/bound.hpp"
#include "runtime/core/input.hpp"

namespace sf {

class ReplayClip : public rt::art::Clip {
 public:
  explicit ReplayClip(const rt::art::ArtContext& art);

 private:
  void again(rt::MouseEvent&);
};

void registerReplayClips(rt::art::Library& art);

}  // namespace sf
