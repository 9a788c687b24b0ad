/*
 * Fills the text fields of the dialog panels, their buttons and the loading screen with translated
 * words when each clip reaches frame 1. A table maps each symbol to its fields, and the same table
 * drives the class registration, so a new dialog needs only a new row.
 */
#include "shell/clips/dialog_clips.hpp"

#include <string_view>

#include "shell/shared_text.hpp"

namespace sf {
namespace {

struct PlacedText {
  std::string_view field, key, caseOption;
};

struct DialogText {
  std::string_view symbol;
  // Room for two texts; a row with one leaves the second field name empty, and the frame script
  // skips it.
  PlacedText texts[2];
};

constexpr DialogText kTexts[] = {
    {"LeavePanelClip", {{"exit", "IDS_TR_EXIT_THE_GAME", "caseUpFirst"}}},
    {"YesButtonClip", {{"yes", "IDS_TR_YES", "caseUp"}}},
    {"NoButtonClip", {{"no", "IDS_TR_NO", "caseUp"}}},
    {"ResumePanelClip", {{"resume", "IDS_TR_RESUME_THE_GAME", "caseUpFirst"}}},
    {"OkButtonClip", {{"ok", "IDS_TR_OK", "caseUp"}}},
    {"Loading",
     {{"loading", "IDS_TR_LOADING", "caseUp"}, {"wait", "IDS_TR_PLEASE_WAIT", "caseNo"}}},
};

const DialogText* textOf(std::string_view symbol) {
  for (const DialogText& t : kTexts)
    if (t.symbol == symbol) return &t;
  return nullptr;
}

}  // namespace

DialogTextClip::DialogTextClip(const rt::art::ArtContext& art) : rt::art::Clip(art) {
  const DialogText* t = textOf(art.symbol);
  // Capturing t by value is enough, because it points into the static table and outlives the clip.
  addFrameScript(1, [this, t] {
    stop();
    if (!t) return;
    for (const PlacedText& p : t->texts)
      if (!p.field.empty())
        sharedLocText(getChildByName(std::string(p.field)).get(), std::string(p.key), 1,
                      std::string(p.caseOption));
  });
}

void registerDialogClips(rt::art::Library& art) {
  for (const DialogText& t : kTexts) art.registerClass<DialogTextClip>(std::string(t.symbol));
}

}  // namespace sf
