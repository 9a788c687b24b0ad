// The shell's sounds: music, one-shot effects, the one looping effect and both toggles.
//
// The music's truth is muteVar and the effects' truth is effectsOff; the toggles show them.
// Pages rebuild their toggles (the title, the game pages after a level-up), so every page
// re-applies both, and sound decisions never read a toggle that may have just been made.
// Every music start stops the loop before it, so at most one loop ever sounds.
#include "runtime/core/log.hpp"
#include "runtime/sound/sound_library.hpp"
#include "shell/Mainclass.hpp"

namespace sf {
namespace {
constexpr int kForever = 2147483647;

}  // namespace

bool Mainclass::effectsOn() const { return !effectsOff; }

void Mainclass::showSoundState() {
  if (auto m = toggle("mute_mc")) m->gotoAndStop(muteVar ? 2 : 1);
  if (auto s = toggle("sound_mc")) s->gotoAndStop(effectsOff ? 2 : 1);
}

void Mainclass::startMusicLoop() {
  if (bgChannel) bgChannel->stop();
  bgChannel = sounds_.play("bgSound", 0, kForever, sou);
}

void Mainclass::wireToggle(const char* name, void (Mainclass::*handler)(rt::MouseEvent&)) {
  if (auto t = toggle(name)) {
    t->buttonMode = true;
    t->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, handler);
  }
}

void Mainclass::startMusic() {
  mcv = true;
  sounds_.stopAll();
  startMusicLoop();
}

void Mainclass::playSound(const std::string& name) {
  auto sound = sounds_.get(name);
  if (effectsOn()) subSoundChannel = sound->play(0);
}

void Mainclass::playSound1(const std::string& name) {
  auto sound = sounds_.get(name);
  if (effectsOn()) subSoundChannel1 = sound->play(0);
}

// On a channel of its own, so that no level's sound or stop is touched.
void Mainclass::pressSound() {
  if (effectsOn() && sounds_.has("press")) sounds_.get("press")->play(0);
}

void Mainclass::stopSound() {
  if (!effectsOn()) return;
  if (subSoundChannel) subSoundChannel->stop();
  if (subSoundChannel1) subSoundChannel1->stop();
}

void Mainclass::commonSnd(const std::string& name) {
  if (!effectsOn()) return;
  subSoundChannel2 = sounds_.get(name)->play(0, kForever);
}

void Mainclass::stopCommon() {
  if (!effectsOn()) return;
  if (subSoundChannel2) subSoundChannel2->stop();
}

void Mainclass::activateSound(bool on) {
  if (!on) {
    if (bgChannel) bgChannel->stop();
    sounds_.stopAll();
    return;
  }
  if (!muteVar) startMusicLoop();
}

void Mainclass::mutefun2(rt::MouseEvent&) {
  auto t = toggle("mute_mc");
  if (!t) return;
  if (t->currentFrame() == 1) {
    muteVar = true;
    if (bgChannel) bgChannel->stop();
    t->gotoAndStop(2);
  } else {
    muteVar = false;
    startMusicLoop();
    t->gotoAndStop(1);
  }
}

void Mainclass::mutefun1(rt::MouseEvent&) {
  auto t = toggle("sound_mc");
  if (!t) return;
  if (t->currentFrame() == 1) {
    stopCommon();
    if (subSoundChannel && subSoundChannel->position() > 0) subSoundChannel->stop();
    effectsOff = true;
    t->gotoAndStop(2);
  } else {
    effectsOff = false;
    t->gotoAndStop(1);
  }
}

}  // namespace sf
