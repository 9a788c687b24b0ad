#pragma once
// The level interaction kit: every gesture of the mixing family of levels, with its constants.
// A level class gives its tables (slots, places, frames) in a LevelTables and its own
// continuation after each return home; the kit does the rest.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "runtime/art/bound.hpp"
#include "runtime/core/accelerometer.hpp"
#include "runtime/core/input.hpp"

namespace sf {
class Mainclass;
}

namespace sf::kit {

class MotionAlternative;

// What a mixing level does after a place comes home, before the common tail.
struct Continuation {
  enum class Kind { Nothing, EggCrack, HandHint, PairFade };
  Kind kind = Kind::Nothing;
  int next = 0;                  // EggCrack, HandHint, PairFade: the next nxtVar
  int fadeA = 0, fadeB = 0;      // PairFade: the two places
  int indicator = 0;             // PairFade: the request panel's next picture

  static Continuation eggCrack(int next) { return {Kind::EggCrack, next, 0, 0, 0}; }
  static Continuation handHint(int next) { return {Kind::HandHint, next, 0, 0, 0}; }
  static Continuation pairFade(int a, int b, int indicator, int next) {
    return {Kind::PairFade, next, a, b, indicator};
  }
};

struct LevelTables {
  bool cremolo = true;                 // advance with removefun4 (else removefun5)
  std::string bowlName = "bowl";
  std::vector<rt::Point> slots;        // cupboard slots; index 0 is never read
  std::set<int> hintPlaces;            // a landing here ends a cupboard phase
  std::set<int> fetchedPlaces;         // hidden at start, filled from cupboards
  int cartonPlace = 0;                 // 0: no eggs
  int mixerPlace = 0;
  std::set<int> eggReadyFrames;
  int mixEndFrame = 0;
  bool cupboardIngredientsDirect = true;  // it1.. are the level's own children
  int cupboardIngredients = 0;
  double handAbovePlace = 200, handAboveBowl = 150, heldAboveBowl = 200;
  // By place number; places not listed do nothing of their own.
  std::map<int, Continuation> continuations;
  // The end test: the bowl has reached this frame (0: the level decides).
  int endFrame = 0;
};

class MixingLevel : public rt::art::Clip {
 public:
  MixingLevel(const rt::art::ArtContext& art, LevelTables tables);
  ~MixingLevel() override;

  // Kit constants.
  static constexpr double kFlight = 1.0;
  static constexpr double kTurnAngle = -60;
  static constexpr double kTiltLow = 0.3, kTiltHigh = 0.7;
  static constexpr double kShake = 0.2;
  static constexpr double kMixDelayMs = 100;
  static constexpr double kEndDelayMs = 1000;

  // Operations the clips call by name: cupfun (by press), tweenfun, tweenfunr, tweenfunr1,
  // tweenfunr2, mixCallFun, and any a level adds.
  void call(const std::string& operation);
  void cupfun(rt::MouseEvent& press);

  // ---- Level state ----
  int str = 0;
  int nxtVar = 1;
  double posX = 0, posY = 0;
  rt::DisplayObjectPtr dummy_mc;
  bool accVar = false;
  int cframe = 0;
  bool shake1 = false, shake2 = false;
  bool mixVar = false;
  bool bowlvar = false;
  std::vector<double> arr1, arr2;
  bool isSupported = false;
  std::unique_ptr<rt::Accelerometer> acc;

  // The readings handlers, public so that the pointer alternatives feed them the same way.
  void updateHandler(rt::AccelerometerEvent& e);
  void updateHandler2(rt::AccelerometerEvent& e);

  const LevelTables& tables() const { return tables_; }
  rt::AnimatedSpritePtr bowl() const;
  rt::AnimatedSpritePtr place(int n) const;
  Mainclass* host() const;
  // Whether the ingredient over the bowl waits for a tilt / the egg for a shake.
  bool waitingForTilt() const { return dummy_mc && waitingTilt_; }
  bool waitingForShake() const { return waitingShake_; }

 protected:
  // The level's continuation after a return home (place `str` is home, used): by default the
  // tables' continuation for the place, then the common tail with the bowl-frame end test.
  virtual void repeatfun1();
  // A level's own step at the start of a return home.
  virtual void beforeReturnHome(int /*placeNumber*/) {}
  // What every mixing continuation ends with: shadow, hand in front, overlay hidden, end test.
  void commonTail(bool endTestHolds);
  // Used-pair fade of two places; `done` runs when the second fade ends.
  void usedPairFade(int a, int b, std::function<void()> done);
  // The usual ending of a used-pair fade.
  void pairFadeEnding(int a, int b, int indicator, int next);
  void startfun();
  void eggfun();
  void showHand(double x, double y);
  void hideHand();
  void levelEnd();
  void setOperation(const std::string& name, std::function<void()> op) { ops_[name] = std::move(op); }
  rt::AnimatedSpritePtr toy() const;
  rt::AnimatedSpritePtr indicator() const;
  rt::AnimatedSpritePtr overlay() const;
  void showOverlay(int frame);
  void hideOverlay();
  void armPress(const rt::DisplayObjectPtr& obj, void (MixingLevel::*fn)(rt::MouseEvent&), bool hover);
  void disarm(const rt::DisplayObjectPtr& obj, void (MixingLevel::*fn)(rt::MouseEvent&));
  virtual void itemfun1(rt::MouseEvent& e);
  void itemfuns1(rt::MouseEvent& e);
  // Snap-back of the carried sprite.
  void repeatfun(const rt::DisplayObjectPtr& sprite);
  void tweenfun();
  void detachReadings();
  // Runs `fn` after `ms` milliseconds unless the level is gone by then.
  void later(double ms, std::function<void()> fn);

 private:
  void start();
  void landing(int n);
  void rotafun();
  void eggitemfun1(rt::MouseEvent& e);
  void itemfuns2(rt::MouseEvent& e);
  void tweenfunr1();
  void eggClick(rt::MouseEvent& e);
  void tweenfunr();
  void tweenfunr2();
  void mixCallFun();
  void mixCallingFun();
  void startFun(rt::MouseEvent& e);
  void stopFun(rt::MouseEvent& e);
  void mixCallFun1();
  void mixEnd();

  LevelTables tables_;
  std::map<std::string, std::function<void()>> ops_;
  bool waitingTilt_ = false;
  bool waitingShake_ = false;
  bool mixAttached_ = false;
  bool ended_ = false;
  std::unique_ptr<MotionAlternative> motion_;
  // Delays run only while the level lives (weak_from_this is empty in a constructor).
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

}  // namespace sf::kit
