#pragma once
// A link to the privacy notice placed in the art: a press opens the notice over its parent.
#include "runtime/art/bound.hpp"
#include "runtime/core/input.hpp"

namespace sf {

class PrivacyLinkClip : public rt::art::Clip {
 public:
  explicit PrivacyLinkClip(const rt::art::ArtContext& art);

 private:
  void onPress(rt::MouseEvent& e);
};

// Binds the privacy classes to their art.
void registerPrivacyClasses(rt::art::Library& library);

}  // namespace sf
