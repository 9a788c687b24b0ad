#pragma once
// The language box: a placeholder in the art that, when it arrives on its frame 1, takes the
// language picker from the main timeline's table and holds it. A box that already holds the
// picker is left as it is; one whose table has no picker stays empty.
#include "runtime/art/bound.hpp"

namespace sf {

class LanguageBoxClip : public rt::art::Clip {
 public:
  static constexpr const char* SYMBOL = "ShellLangBox";
  explicit LanguageBoxClip(const rt::art::ArtContext& art);
  rt::DisplayObjectPtr locBox;
};

}  // namespace sf
