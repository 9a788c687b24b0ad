#pragma once
// The clips that place their texts through the shared string table: the dialog's panels and
// buttons, and the loading screen before an interstitial. Each stops on its frame 1 and, on
// arriving there, places its texts (one line each).
#include "runtime/art/bound.hpp"

namespace sf {

class DialogTextClip : public rt::art::Clip {
 public:
  explicit DialogTextClip(const rt::art::ArtContext& art);
};

// Binds the panel and button symbols (LeavePanelClip, YesButtonClip, NoButtonClip,
// ResumePanelClip, OkButtonClip) and the loading screen (Loading) to DialogTextClip.
void registerDialogClips(rt::art::Library& art);

}  // namespace sf
