/*
 * Gives several symbols one class: the constructor finds its symbol in kMembers and puts a script
 * on that row's last frame. The script stops the clip and makes `play1` listen for a press. A
 * symbol without a row gets no script.
 */
#include "shell/clips/replay_clip.hpp"

#include <string>

namespace sf {
namespace {

struct ReplayMember {
  std::string_view symbol;
  int lastFrame;
  bool handCursor;
};

// ReplayC, for one, stops on frame 55 and turns on the button's hand cursor.
constexpr ReplayMember kMembers[] = {
    {"ReplayA", 40, false}, {"ReplayB", 22, true},  {"ReplayC", 55, true},
    {"ReplayD", 19, false}, {"ReplayE", 20, false},
};

}  // namespace

ReplayClip::ReplayClip(const rt::art::ArtContext& art) : rt::art::Clip(art) {
  for (const ReplayMember& m : kMembers) {
    if (m.symbol != art.symbol) continue;
    bool hand = m.handCursor;
    addFrameScript(m.lastFrame, [this, hand] {
      stop();
      if (auto button = getChildByName("play1")) {
        if (hand) button->buttonMode = true;
        button->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &ReplayClip::again);
      }
    });
  }
}

void ReplayClip::again(rt::MouseEvent&) { gotoAndPlay(2); }

void registerReplayClips(rt::art::Library& art) {
  for (const ReplayMember& m : kMembers) art.registerClass<ReplayClip>(std::string(m.symbol));
}

}  // namespace sf
