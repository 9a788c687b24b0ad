#pragma once
// The oven clip: the oven's own timeline carries the baking. It stops at fixed frames, arms
// its press areas (the door `hit`, the switch `hit1` to turn it on and `hit121` to turn it
// off), plays the oven's sounds and calls the level in play back by operation name:
//
//   1 stop, the door armed to open     2 "OvenOpen"      10 stop, startfun
//  11 stop, the door armed to close   12 "OvenClose"     25 stop, handfun1, the switch armed
//  29 the looping "ovanrun"           45 stop, the switch armed to turn off
//  46 "OvenOpen"                      55 stop, startfun1
//
// The level moves it on from 10 to 11 (the dish is in) and from 55 to 56 (the dish is out).
// Every press on an area first hides the level's hand, and an area takes one press only.
#include <functional>
#include <map>
#include <string>

#include "runtime/art/bound.hpp"
#include "runtime/core/events.hpp"

namespace sf::kit {

class Level;

class OvenClip : public rt::art::Clip {
 public:
  explicit OvenClip(const rt::art::ArtContext& art);

  // Which areas are armed now ("hit", "hit1", "hit121").
  bool armed(const std::string& area) const;

 protected:
  // Whether a press on the door at frame 1 may open it (the variant waits for the dish).
  virtual bool doorMayOpen() const { return true; }

 private:
  void arm(const std::string& area, std::function<void()> reaction,
           bool (OvenClip::*allowed)() const = nullptr);
  void disarm(const std::string& area);
  Level* level() const;
  void callLevel(const std::string& operation) const;
  void playSound(const std::string& name) const;
  void showSwitch(int frame);

  std::map<std::string, rt::ListenerScope> areas_;
};

// The variant of Cremolo level 4: its door stays shut until the dish has arrived (the level's
// `bowlvar`).
class OvenClipWaitingForDish : public OvenClip {
 public:
  using OvenClip::OvenClip;

 protected:
  bool doorMayOpen() const override;
};

}  // namespace sf::kit
