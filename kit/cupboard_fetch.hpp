#pragma once
// The cupboard fetch: cupboard ingredients taken in the order the request panel shows.
//
// Cupboard ingredient N (`itN`, a direct child of the level or inside a cupboard clip) is in
// turn when the panel (`caketoy.toy` frame 2) shows the indicator `caketoy.toy.item` on frame N.
// A press plays "click"; in turn, the travelling ingredient `itemr` shows frame N at N's slot
// and flies in 1 s to N's destination; on landing it hides, `stop_mc` hides, the indicator
// advances and N's landing runs. A press out of turn or during a flight gives only the click.
//
// While the panel shows, the hand points at the ingredient in turn, or at the door of the
// closed cupboard that holds it.
#include <functional>
#include <map>
#include <set>
#include <string>

#include "runtime/core/animated_sprite.hpp"
#include "runtime/core/events.hpp"
#include "runtime/core/input.hpp"

namespace sf::kit {

class Level;

class CupboardFetch {
 public:
  static constexpr double kFlight = 1.0;

  struct Item {
    rt::Point slot;
    // Where `itemr` flies: the object's position when the flight starts.
    std::function<rt::DisplayObjectPtr()> destination;
    // After the kit's landing steps.
    std::function<void()> landed;
    // The cupboard clip that holds it ("cupboardA"); empty for the level's own.
    std::string cupboard;
  };

  explicit CupboardFetch(Level& level);
  ~CupboardFetch();
  CupboardFetch(const CupboardFetch&) = delete;
  CupboardFetch& operator=(const CupboardFetch&) = delete;

  void add(int n, Item item) { items_[n] = std::move(item); }
  const Item* item(int n) const;
  // Makes the level's own `itN` pressable (ingredients inside cupboard clips are armed by
  // their cupboard when it opens). Any set may be armed.
  void arm(int n);
  void armAll();

  // The press on a cupboard ingredient (the cupboard clips send theirs here through the level).
  void cupfun(rt::MouseEvent& press);

  // The request panel: shown with the indicator on `next`, or away.
  void showPanel(int next);
  void hidePanel();
  bool panelShown() const;
  // The indicator's frame while the panel shows, else 0.
  int wanted() const;
  bool flying() const { return flying_; }
  // Points the hand at the ingredient in turn or its cupboard's door (nothing when the panel is
  // away).
  void pointHand();

 private:
  void land(int n);
  rt::DisplayObjectPtr ingredient(int n) const;

  Level& level_;
  std::map<int, Item> items_;
  rt::ListenerScope presses_;
  std::set<int> armed_;
  bool flying_ = false;
};

}  // namespace sf::kit
