#pragma once
// The mixing family of levels put together from the kit's parts: cupboard fetch, hand hint
// and hover glow, carry to the bowl with snap-back, tilt pour, return home, used-pair fade,
// egg crack with shake, hold to mix. A level gives its tables and, for each place, what
// happens after that place comes home (`afterHome`); the rest is here.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "kit/carry.hpp"
#include "kit/cupboard_fetch.hpp"
#include "kit/hand_hint.hpp"
#include "kit/hold_to_mix.hpp"
#include "kit/level.hpp"
#include "kit/motion_source.hpp"
#include "kit/pair_fade.hpp"
#include "kit/tilt_pour.hpp"

namespace sf::kit {

struct LevelTables {
  std::string bowlName = "bowl";
  std::vector<rt::Point> slots;  // cupboard slots; index 0 is never read
  std::set<int> hintPlaces;      // a landing here ends a cupboard run
  std::set<int> fetchedPlaces;   // hidden at start, filled from cupboards
  int cartonPlace = 0;           // 0: no eggs
  int mixerPlace = 0;
  std::set<int> eggReadyFrames;
  int mixEndFrame = 0;
  bool cupboardIngredientsDirect = true;  // it1.. are the level's own children
  int cupboardIngredients = 0;
  std::map<int, std::string> cupboards;  // cupboard ingredient -> the cupboard clip holding it
  double handAbovePlace = 200, handAboveBowl = 150, heldAboveBowl = 200;
  std::map<int, int> homeFrames;  // place -> frame it comes home on (default 2, used)
  // The end test: the bowl has reached this frame (0: the level sets its own endTest).
  int endFrame = 0;
};

class MixingLevel : public Level {
 public:
  MixingLevel(const rt::art::ArtContext& art, Recipe recipe, LevelTables tables);
  ~MixingLevel() override;

  static constexpr double kFlight = 1.0;  // return home, snap-back

  // ---- Level state (under the names the game's levels use) ----
  int str = 0;
  int nxtVar = 1;
  double posX = 0, posY = 0;
  rt::DisplayObjectPtr dummy_mc;  // the busy guard
  bool bowlvar = false;
  std::vector<double> arr1, arr2;

  const LevelTables& tables() const { return tables_; }
  rt::AnimatedSpritePtr bowl() const;
  rt::AnimatedSpritePtr place(int n) const;
  rt::AnimatedSpritePtr toy() const;
  rt::AnimatedSpritePtr indicator() const;

  // ---- The parts ----
  MotionSource& motion() { return motion_; }
  TiltPour& tilt() { return tilt_; }
  Shake& shake() { return shake_; }
  HoldToMix& mix() { return mix_; }
  CupboardFetch& fetch() { return fetch_; }
  Carry& carry() { return carry_; }
  HoverGlow& glow() { return glow_; }
  PairFade& fade() { return fade_; }
  bool isSupported() const { return motion_.sensorSupported(); }
  bool waitingForTilt() const { return tilt_.waiting(); }
  bool waitingForShake() const { return shake_.waiting(); }

  std::vector<std::string> childrenRead() const override;

 protected:
  // ---- Steps a level composes ----
  // What runs when place `n` has come home, before the common tail.
  void afterHome(int n, std::function<void()> step) { afterHome_[n] = std::move(step); }
  // What runs first when the bowl sends place `n` home.
  void beforeHome(int n, std::function<void()> step) { beforeHome_[n] = std::move(step); }
  // Extra steps after the kit's landing of cupboard ingredient `n`.
  void onLanding(int n, std::function<void()> step) { landing_[n] = std::move(step); }
  // In place of the carry, after the kit's press steps on place `n` (hand at the bowl).
  void onPress(int n, std::function<void(const rt::DisplayObjectPtr&)> step) {
    press_[n] = std::move(step);
  }
  // The end test of the common tail (default: the bowl at the tables' end frame or beyond).
  std::function<bool()> endTest;

  // Arms place `next` with the hand above it (sets nxtVar).
  void armNext(int next);
  // Egg crack from the carton (sets nxtVar for after it).
  void crackEggs(int next);
  // The usual used-pair fade: afterwards the panel is back with the indicator on `indicator`.
  void fadePair(int a, int b, int indicator, int next);
  void pairFadeEnding(int a, int b, int indicator, int next);

  // The kit's carry of a pressed place to the bowl, with snap-back (for a level's own press step).
  void carryToBowl(const rt::DisplayObjectPtr& sprite);
  void startfun();  // arm the place nxtVar and point at it
  void eggfun();    // arm the carton's eggs and point at them
  void commonTail(bool endTestHolds);
  // The level's continuation after a return home (place `str` is home, used).
  void repeatfun1();

  void start() override;

 private:
  void landing(int n);
  void itemfun1(rt::MouseEvent& e);
  void droppedOnBowl();
  void snappedBack();
  void tweenfun();
  void eggitemfun1(rt::MouseEvent& e);
  void eggDropped();
  void tweenfunr1();
  void eggClick(rt::MouseEvent& e);
  void tweenfunr();
  void tweenfunr2();
  void mixCallFun();
  void pointAtPlace(int n);

  LevelTables tables_;
  MotionSource motion_;
  TiltPour tilt_;
  Shake shake_;
  HoldToMix mix_;
  CupboardFetch fetch_;
  Carry carry_;
  HoverGlow glow_;
  PairFade fade_;
  std::map<int, std::function<void()>> afterHome_;
  std::map<int, std::function<void()>> landing_;
  std::map<int, std::function<void()>> beforeHome_;
  std::map<int, std::function<void(const rt::DisplayObjectPtr&)>> press_;
  // Presses armed on places, eggs and the rim, one per sprite.
  void armPress(rt::DisplayObject& sprite, void (MixingLevel::*fn)(rt::MouseEvent&));
  void disarmPress(rt::DisplayObject& sprite);
  std::map<const rt::DisplayObject*, rt::Subscription> presses_;
};

}  // namespace sf::kit
