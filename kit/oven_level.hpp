#pragma once
// An oven level: the oven flies in, the dish arrives, the player opens the door, carries the
// dish in (a miss glides back), shuts the door, turns the switch on, waits through the
// countdown on the oven's display, turns the switch off, opens the door and carries the baked
// dish out to its place (it stays on the pointer until it is there); then the level ends.
//
// Its oven (an OvenClip, `ovan`) calls startfun, handfun1, timerfun, handfun2 and startfun1.
// A level gives the hand positions that differ and its end delays in OvenTables; a level whose
// dish is fetched from a cupboard overrides dishArrives.
#include <string>
#include <vector>

#include "kit/carry.hpp"
#include "kit/countdown.hpp"
#include "kit/hand_hint.hpp"
#include "kit/level.hpp"

namespace sf::kit {

struct OvenTables {
  rt::Point handLoaded;        // the dish is in: the hand at the door, to shut it
  rt::Point handSwitch;        // the door is shut: at the switch
  rt::Point handCountdownEnd;  // the countdown is over: at the switch, to turn it off
  rt::Point handCarryOut;      // the baked dish is carried: at its place
  double endPauseMs = 500;     // from the placing of the baked dish to the level end's delay
  double endDelayMs = 1000;
};

class OvenLevel : public Level {
 public:
  static constexpr double kStartDelayMs = 10, kEntrancePauseMs = 500;
  static constexpr double kEntranceSeconds = 2;
  static constexpr double kDishArrivesMs = 2000;
  static constexpr double kDishZoomSeconds = 2;
  static constexpr int kCountFrom = 20;
  static constexpr double kTickMs = 300;
  static constexpr double kCarriedGrowth = 0.5;

  OvenLevel(const rt::art::ArtContext& art, Recipe recipe, OvenTables tables);
  ~OvenLevel() override;

  // ---- Level state ----
  int nxtVar = 1;  // the item the hints arm: always the dish
  int str = 1;     // the index of the sprite pressed last
  rt::DisplayObjectPtr dummy_mc;
  double posX = 0, posY = 0;
  int tcount = kCountFrom;
  bool bowlvar = false;  // the dish has arrived (the fetching level's door waits for it)

  rt::AnimatedSpritePtr ovan() const;
  bool countdownRunning() const { return countdown_.running(); }
  std::vector<std::string> childrenRead() const override;

 protected:
  void start() override;
  // 2 s after the oven's entrance began: by default the dish zooms in and the hand points at
  // the door.
  virtual void dishArrives();
  // The hand at the door, to open it.
  void pointAtDoor();
  // `fn` after `ms`, unless the level is gone by then (removed or destroyed).
  void afterMs(double ms, std::function<void()> fn);

 private:
  void entrance();
  void startfun();
  void itemfun1();
  void dishIn();
  void handfun1();
  void timerfun();
  void countdownTick(int value);
  void countdownEnd();
  void handfun2();
  void startfun1();
  void bakedPress();
  void bakedPlaced();
  void removed();
  rt::DisplayObjectPtr ovenChild(const char* name) const;
  void point(double x, double y, const char* ovenPart, HandHint::Aim aim = HandHint::Aim::Press);

  OvenTables tables_;
  Carry carry_;
  Countdown countdown_;
  HoverGlow glow_;
  rt::ListenerScope presses_;
  bool counted_ = false;  // the switch starts one countdown only
  bool looping_ = false;  // "ovanrun" may be playing: from the switch to the countdown's end
  bool gone_ = false;
};

}  // namespace sf::kit
