/*
 * Puts translated words into caption clips, driven by one table keyed by art symbol. Registration
 * binds each symbol in the table to CaptionClip, the constructor looks its row up again, and the
 * script on frame 1 calls place directly or from a timer. place needs the clip on the stage under
 * a Mainclass.
 */
#include "shell/clips/caption_clip.hpp"

#include <memory>
#include <string>

#include "runtime/core/runtime.hpp"
#include "shell/Mainclass.hpp"

namespace sf {
namespace {

constexpr CaptionMember kMembers[] = {
    {"CaptionLoading", "IDS_TR_LOADING", 5, 0, false},
    {"CaptionMoreGames", "IDS_TR_MORE_GAMES", 3, 0, false},
    {"CaptionMoreGames1", "IDS_TR_MORE_GAMES", 1, 10, true},
    {"CaptionPlay", "IDS_TR_PLAY", 1, -1, false},
    {"CaptionPlay2", "IDS_TR_PLAY", 2, -1, true},
    {"CaptionPlay3", "IDS_TR_PLAY", 3, -1, false},
    {"CaptionDone", "IDS_TR_DONE", 3, 0, true},
    {"CaptionPlayAgain", "IDS_TR_PLAY_AGAIN", 3, 10, true},
    {"CaptionTap", "IDS_TR_TAP", 1, 10, true},
    {"CaptionChooseRecipe", "IDS_TR_CHOOSE_RECIPE", 3, -1, false},
};

}  // namespace

const CaptionMember* CaptionClip::memberOf(std::string_view symbol) {
  // The pointer refers to the static table, so a clip can keep it for its whole life.
  for (const CaptionMember& m : kMembers)
    if (m.symbol == symbol) return &m;
  return nullptr;
}

CaptionClip::CaptionClip(const rt::art::ArtContext& art)
    : rt::art::Clip(art), member_(memberOf(art.symbol)) {
  addFrameScript(1, [this] {
    stop();
    if (!member_) return;
    // A negative delay places the text at once, while 0 still goes through a timer and so runs
    // after this script.
    if (member_->delayMs < 0) return place();
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    rt::Runtime::current()->timers().delay(member_->delayMs, [self] {
      // A caption that has gone, or left the display meanwhile, places nothing.
      if (auto me = std::static_pointer_cast<CaptionClip>(self.lock())) me->place();
    });
  });
}

void CaptionClip::place() {
  Mainclass* main = stage() ? Mainclass::of(*this) : nullptr;
  auto field = getChildByName("txt");
  // If the main timeline, the "txt" child or the text function is absent, the caption stays as
  // drawn and is not tried again from here; the input switch below is skipped too.
  if (!main || !field || !main->locTx) return;
  main->locTx(*field, std::string(member_->key), member_->lines, true, "caseUp");
  if (member_->inputOn) {
    main->mouseEnabled = true;
    main->buttonMode = true;
  }
}

void registerCaptionClips(rt::art::Library& art) {
  for (const CaptionMember& m : kMembers) art.registerClass<CaptionClip>(std::string(m.symbol));
}

}  // namespace sf
