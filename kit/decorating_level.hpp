#pragma once
// The decorating level: two toppings dragged to the dessert and poured, each spread with the
// spatula until it has touched the six zones of the dessert; then the level ends.
//
// The spreading wipes the bowl's cover `ercake` through an erase cover: each pointer move over
// the bowl (heard on the stage, tested against the bowl's bounds, so that nothing on top can
// swallow it) wipes one circle at the pointer and counts the zones under the spatula's tip.
#include <array>
#include <map>

#include "kit/bowl_clip.hpp"
#include "kit/carry.hpp"
#include "kit/cupboard_fetch.hpp"
#include "kit/erase_cover.hpp"
#include "kit/hand_hint.hpp"
#include "kit/level.hpp"
#include "runtime/core/animated_sprite.hpp"

namespace sf::kit {

// The decorating bowl: a bowl clip that stops on 1 and calls the level's `truefun` at the end
// of each pour (37 and 74).
class DecorBowlClip : public BowlClip {
 public:
  using BowlClip::BowlClip;
  static BowlTable table() { return {{{1, ""}, {37, "truefun"}, {74, "truefun"}}, {}}; }
};

struct DecoratingTables {
  // The bowl is fetched from the shelf (`it1` with the request panel) rather than sliding in.
  bool fetchBowl = false;
  rt::Point bowlIn{381.95, 605};  // where the bowl slides in to
  rt::Point item2In, item3In;     // where the toppings come in to
  rt::Point chaseIn;              // where the spatula's jar comes in to
  rt::Point chaseOut{811, 995};
  rt::Point usedOut{1739, 658};
  rt::Point slot1{151, 206};  // the shelf slot of the bowl
};

class DecoratingLevel : public Level {
 public:
  static constexpr double kBrush = 40;
  static constexpr rt::Point kToolOffset{100, 30};
  static constexpr int kZones = 6;
  // Bowl frames the pours start from.
  static constexpr int kFirstPour = 2, kSecondPour = 39;

  DecoratingLevel(const rt::art::ArtContext& art, Recipe recipe, DecoratingTables tables);
  ~DecoratingLevel() override;

  // ---- Level state (under the names the game's levels use) ----
  int countm = 1;
  int nxtVar = 1;
  int str = 1;
  double posX = 0, posY = 0;
  std::array<bool, kZones> touched{};  // myva1 ... myva6

  // The bowl calls it at the end of each pour.
  void truefun();

  bool spreading() const { return !moves_.empty(); }
  const EraseCover& cover() const { return cover_; }
  rt::AnimatedSpritePtr bowl() const;

  std::vector<std::string> childrenRead() const override;

 protected:
  void start() override;

 private:
  rt::AnimatedSpritePtr child(const std::string& path) const;
  void armPress(rt::DisplayObject& sprite, std::function<void()> fn);
  void disarmPress(rt::DisplayObject& sprite);
  void bowlArrived();
  void comeIn(const std::string& name, rt::Point to, std::function<void()> then);
  void arm(int n);
  void pressTopping(int n);
  void dropTopping(int n);
  void pressTool();
  void startSpreading();
  void brush(rt::Point stage);
  void endSpreading();
  void toolHome();

  DecoratingTables tables_;
  CupboardFetch fetch_;
  Carry carry_;
  HoverGlow glow_;
  EraseCover cover_;
  std::map<const rt::DisplayObject*, rt::Subscription> presses_;
  rt::ListenerScope moves_;
  bool toolAtOffset_ = false;
};

}  // namespace sf::kit
