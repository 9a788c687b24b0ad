// The shell's sounds: music, one-shot effects, the one looping effect and both toggles.
#include "runtime/core/log.hpp"
#include "runtime/sound/sound_library.hpp"
#include "shell/Mainclass.hpp"

namespace sf {
namespace {
constexpr int kForever = 2147483647;

bool showsFrame1(const rt::AnimatedSpritePtr& t, bool absentMeans) {
  return t ? t->currentFrame() == 1 : absentMeans;
}
}  // namespace

void Mainclass::wireToggle(const char* name, void (Mainclass::*handler)(rt::MouseEvent&)) {
  if (auto t = toggle(name)) {
    t->buttonMode = true;
    t->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, handler);
  }
}

void Mainclass::startMusic() {
  mcv = true;
  sounds_.stopAll();
  bgChannel = sounds_.play("bgSound", 0, kForever, sou);
}

void Mainclass::playSound(const std::string& name) {
  auto sound = sounds_.get(name);
  if (showsFrame1(toggle("sound_mc"), true)) subSoundChannel = sound->play(0);
}

void Mainclass::playSound1(const std::string& name) {
  auto sound = sounds_.get(name);
  if (showsFrame1(toggle("sound_mc"), true)) subSoundChannel1 = sound->play(0);
}

void Mainclass::stopSound() {
  if (!showsFrame1(toggle("sound_mc"), true)) return;
  if (subSoundChannel) subSoundChannel->stop();
  if (subSoundChannel1) subSoundChannel1->stop();
}

void Mainclass::commonSnd(const std::string& name) {
  if (!showsFrame1(toggle("sound_mc"), true)) return;
  subSoundChannel2 = sounds_.get(name)->play(0, kForever);
}

void Mainclass::stopCommon() {
  if (!showsFrame1(toggle("sound_mc"), true)) return;
  if (subSoundChannel2) subSoundChannel2->stop();
}

void Mainclass::activateSound(bool on) {
  if (!on) {
    if (bgChannel) bgChannel->stop();
    sounds_.stopAll();
    return;
  }
  if (showsFrame1(toggle("mute_mc"), !muteVar)) bgChannel = sounds_.play("bgSound", 0, kForever, sou);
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
    bgChannel = sounds_.play("bgSound", 0, kForever, sou);
    t->gotoAndStop(1);
  }
}

void Mainclass::mutefun1(rt::MouseEvent&) {
  auto t = toggle("sound_mc");
  if (!t) return;
  if (t->currentFrame() == 1) {
    stopCommon();
    if (subSoundChannel && subSoundChannel->position() > 0) subSoundChannel->stop();
    t->gotoAndStop(2);
  } else {
    t->gotoAndStop(1);
  }
}

}  // namespace sf
