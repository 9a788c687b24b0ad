#pragma once
// A caption: a word on a button or label, placed in the current language through the main
// timeline's table when the clip arrives on its frame 1 (at once or after a short delay, so
// that a caption inside a level's art is on the display, and reaches the main timeline,
// first). Some members also switch the main timeline's pointer input on.
#include <string_view>

#include "runtime/art/bound.hpp"

namespace sf {

struct CaptionMember {
  std::string_view symbol;
  std::string_view key;
  int lines;
  int delayMs;  // -1: at once
  bool inputOn;
};

class CaptionClip : public rt::art::Clip {
 public:
  explicit CaptionClip(const rt::art::ArtContext& art);
  static const CaptionMember* memberOf(std::string_view symbol);

 private:
  void place();
  const CaptionMember* member_;
};

void registerCaptionClips(rt::art::Library& art);

}  // namespace sf
