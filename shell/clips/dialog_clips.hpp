#pragma once
// The dialog's panels and buttons: each stops on its frame 1 and, on arriving there, places
// its one text through the shared string table.
#include "runtime/art/bound.hpp"

namespace sf {

class DialogTextClip : public rt::art::Clip {
 public:
  explicit DialogTextClip(const rt::art::ArtContext& art);
};

// Binds the panel and button symbols (LeavePanelClip, YesButtonClip, NoButtonClip,
// ResumePanelClip, OkButtonClip) to DialogTextClip.
void registerDialogClips(rt::art::Library& art);

}  // namespace sf
