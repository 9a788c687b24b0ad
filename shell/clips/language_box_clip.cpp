/*
 * Swaps the placeholder's children for the picker; without a main timeline or its table, the
 * placeholder's own children stay in place.
 */
#include "shell/clips/language_box_clip.hpp"

#include "shell/Mainclass.hpp"

namespace sf {

LanguageBoxClip::LanguageBoxClip(const rt::art::ArtContext& art) : rt::art::Clip(art) {
  addFrameScript(1, [this] {
    stop();
    if (locBox) return;
    Mainclass* main = Mainclass::of(*this);
    if (!main || !main->LOC) return;
    removeChildren();
    locBox = main->LOC->mcComboBox();
    if (locBox) addChild(locBox);
  });
}

}  // namespace sf
