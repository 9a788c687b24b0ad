/*
 * Makes a clip in the art act as a button that opens the privacy panel.
 */
#include "privacy/PrivacyLinkClip.hpp"

#include "privacy/PrivacyPolicy.hpp"

namespace sf {

PrivacyLinkClip::PrivacyLinkClip(const rt::art::ArtContext& art) : rt::art::Clip(art) {
  addFrameScript(1, [this] {
    buttonMode = true;
    addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &PrivacyLinkClip::onPress);
  });
}

void PrivacyLinkClip::onPress(rt::MouseEvent&) {
  // `INS` may build the panel, which dereferences the library, so it must not run before
  // configuration.
  if (!PrivacyPolicy::configured()) return;
  if (auto* p = parent()) PrivacyPolicy::INS().show(*p);
}

void registerPrivacyClasses(rt::art::Library& library) {
  library.registerClass<PrivacyLinkClip>("PrivacyLinkClip");
}

}  // namespace sf
