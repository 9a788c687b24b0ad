/*
 * Plays the oven as a chain of stops driven by frame scripts. At most stops one area is armed, and
 * a press on it disarms the area first and then runs a reaction that plays on to the next stop.
 * The level is reached by operation name alone, so the strings here must match those it registers.
 */
#include "kit/oven_clip.hpp"

#include "kit/hand_hint.hpp"
#include "kit/level.hpp"
#include "kit/oven_level.hpp"

namespace sf::kit {

OvenClip::OvenClip(const rt::art::ArtContext& art) : rt::art::Clip(art) {
  addFrameScript(1, [this] {
    stop();
    arm(
        "hit", [this] { gotoAndPlay(2); }, &OvenClip::doorMayOpen);
  });
  addFrameScript(2, [this] { playSound("OvenOpen"); });
  addFrameScript(10, [this] {
    stop();
    callLevel("startfun");
  });
  addFrameScript(11, [this] {
    stop();
    arm("hit", [this] { gotoAndPlay(12); });
  });
  addFrameScript(12, [this] { playSound("OvenClose"); });
  addFrameScript(25, [this] {
    stop();
    callLevel("handfun1");
    arm("hit1", [this] {
      callLevel("timerfun");
      showSwitch(2);
      gotoAndPlay(26);
    });
  });
  addFrameScript(29, [this] {
    if (auto* h = LevelHost::of(*this)) h->commonSnd("ovanrun");
  });
  addFrameScript(45, [this] {
    stop();
    arm("hit121", [this] {
      callLevel("handfun2");
      showSwitch(1);
      // Switched off: the light inside goes out.
      if (auto light = getChildByName("light")) light->visible = false;
      // The door is armed only inside the switch's reaction, so the oven cannot be opened again
      // before it is turned off.
      arm("hit", [this] { gotoAndPlay(46); });
    });
  });
  addFrameScript(46, [this] { playSound("OvenOpen"); });
  addFrameScript(55, [this] {
    stop();
    callLevel("startfun1");
  });
}

bool OvenClip::armed(const std::string& area) const {
  auto it = areas_.find(area);
  return it != areas_.end() && !it->second.empty();
}

// An area missing from the present frame is skipped and stays unarmed. Arming an area twice
// replaces the earlier listener, so one press never runs two reactions.
void OvenClip::arm(const std::string& area, std::function<void()> reaction,
                   bool (OvenClip::*allowed)() const) {
  auto a = getChildByName(area);
  if (!a) return;
  a->mouseEnabled = true;
  a->buttonMode = true;
  auto& scope = areas_[area];
  scope.clear();
  scope.on<rt::MouseEvent>(*a, rt::MouseEvent::MOUSE_DOWN,
                           [this, area, reaction, allowed](rt::MouseEvent&) {
                             if (allowed && !(this->*allowed)())
                               return;  // ignored, and still armed
                             // This comes after the check, so a refused press leaves the hand
                             // pointing where it was.
                             if (auto* l = level()) l->hand().hide();
                             // Disarming drops this listener: keep what it needs first.
                             OvenClip* self = this;
                             auto react = reaction;
                             // The name is copied because `disarm` erases the listener that owns
                             // `area` and then still needs the name to find the child.
                             self->disarm(std::string(area));
                             // Running last lets a reaction arm areas again, even this one,
                             // without the disarm undoing it.
                             react();
                           });
}

void OvenClip::disarm(const std::string& area) {
  areas_.erase(area);
  if (auto a = getChildByName(area)) {
    a->mouseEnabled = false;
    a->buttonMode = false;
  }
}

Level* OvenClip::level() const {
  if (auto* h = LevelHost::of(*this))
    if (auto* l = dynamic_cast<Level*>(h->currentLevel())) return l;
  // Used when there is no host, or when what the host is playing is not a `Level`.
  return levelOf(*this);
}

void OvenClip::callLevel(const std::string& operation) const {
  if (auto* l = level()) l->call(operation);
}

void OvenClip::playSound(const std::string& name) const {
  if (auto* h = LevelHost::of(*this)) h->playSound(name);
}

void OvenClip::showSwitch(int frame) {
  if (auto b = child<rt::AnimatedSprite>("button1")) b->gotoAndStop(frame);
}

bool OvenClipWaitingForDish::doorMayOpen() const {
  auto* l = dynamic_cast<const OvenLevel*>(levelOf(*this));
  // Without an oven level around it, the door stays shut.
  return l && l->bowlvar;
}

}  // namespace sf::kit
