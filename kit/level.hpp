#pragma once
// The base of every level: operations by name for its clips, delays and listeners that live
// only as long as the level, the hand hint, the hint overlay, the input blocker and a level
// end that runs once. A level is its tables and its steps, put together from the parts in
// this folder (see docs/architecture.md, "The level kit").
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/level_host.hpp"
#include "runtime/art/bound.hpp"
#include "runtime/core/events.hpp"

namespace sf::kit {

class HandHint;
class CupboardFetch;

enum class Recipe { Cremolo, Glazo };

class Level : public rt::art::Clip {
 public:
  static constexpr double kEndDelayMs = 1000;  // the mixing levels' end delay

  Level(const rt::art::ArtContext& art, Recipe recipe);
  ~Level() override;

  // ---- Operations the clips call by name (bowl, cupboard, oven, box, decorating bowl) ----
  void call(const std::string& operation);
  bool hasOperation(const std::string& operation) const { return ops_.count(operation) != 0; }
  void setOperation(const std::string& name, std::function<void()> op) {
    ops_[name] = std::move(op);
  }
  // A press on a cupboard ingredient: goes to the level's cupboard fetch, if it has one.
  void cupfun(rt::MouseEvent& press);
  void setCupboardFetch(CupboardFetch* fetch) { fetch_ = fetch; }
  CupboardFetch* cupboardFetch() const { return fetch_; }

  // ---- The host ----
  LevelHost* host() const { return LevelHost::of(*this); }
  Recipe recipe() const { return recipe_; }
  void playSound(const std::string& name) const;
  // "Not yet": a small wiggle of something pressed out of turn, besides its click. It ends
  // where it began and changes nothing else.
  void notYet(rt::DisplayObject& pressed);

  // ---- Life ----
  // Runs `fn` after `ms` milliseconds unless the level is gone by then.
  void later(double ms, std::function<void()> fn);
  // `fn` wrapped so that it does nothing once the level is gone (tween completions).
  std::function<void()> whileAlive(std::function<void()> fn) const;
  // Listeners of the level itself, removed with it.
  rt::ListenerScope& listeners() { return listeners_; }
  // Lets go at once of the level's delays, tween completions and own listeners, for a level
  // that leaves before the host lets go of it.
  void quit();

  // ---- What every level shows ----
  HandHint& hand() { return *hand_; }
  rt::AnimatedSpritePtr overlay() const;
  // The overlay on `frame`, its animated child played from frame 2 (pl.pl1 on 1 and 2, pl else).
  void showOverlay(int frame);
  void hideOverlay();
  // The input blocker `stop_mc`: shown in front of everything, it takes every press.
  void showBlocker();
  void hideBlocker();
  bool blocked() const;

  // ---- The end ----
  // Asks the host to advance (removefun4 / removefun5) after `delayMs`; only the first call counts.
  void levelEnd(double delayMs = kEndDelayMs);
  bool ended() const { return ended_; }

  // ---- The art contract ----
  // Paths (dotted, from the level) of every child the level reads; a test finds each in the art.
  virtual std::vector<std::string> childrenRead() const { return {"hand_mc", "stop_mc"}; }
  std::vector<std::string> operations() const;

 protected:
  // Set-up that needs the host: runs after 0 ms, once the host has added the level.
  virtual void start() {}

 private:
  void swing(const rt::DisplayObjectPtr& obj, double rest, int step);
  Recipe recipe_;
  std::map<std::string, std::function<void()>> ops_;
  CupboardFetch* fetch_ = nullptr;
  std::unique_ptr<HandHint> hand_;
  rt::ListenerScope listeners_;
  bool ended_ = false;
  // Delays run only while the level lives (weak_from_this is empty in a constructor).
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

// The level that `obj` belongs to (itself or its nearest level ancestor), or null.
Level* levelOf(const rt::DisplayObject& obj);

}  // namespace sf::kit
