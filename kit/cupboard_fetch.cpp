/*
 * Turns presses on numbered ingredients into flights, taking the order from the panel's indicator
 * frame instead of a counter of its own. A press in turn passes through cupfun, which starts the
 * tween, and land, which advances the indicator, runs the item's callback and points the hand at
 * what comes next. The object registers itself with the level, so that cupboard clips can reach
 * it.
 */
#include "kit/cupboard_fetch.hpp"

#include "kit/hand_hint.hpp"
#include "kit/level.hpp"
#include "kit/names.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/core/tween.hpp"

namespace sf::kit {
namespace {

// Searches depth first and skips a hidden child with all it contains, so an ingredient already
// taken, which cupfun hides, is not found again.
rt::DisplayObjectPtr findShown(const rt::DisplayObjectContainer& root, const std::string& name) {
  for (auto& c : root.children()) {
    if (!c->visible) continue;
    if (c->name == name) return c;
    if (auto* k = dynamic_cast<rt::DisplayObjectContainer*>(c.get()))
      if (auto f = findShown(*k, name)) return f;
  }
  return nullptr;
}

}  // namespace

CupboardFetch::CupboardFetch(Level& level) : level_(level) { level_.setCupboardFetch(this); }

CupboardFetch::~CupboardFetch() {
  if (level_.cupboardFetch() == this) level_.setCupboardFetch(nullptr);
}

const CupboardFetch::Item* CupboardFetch::item(int n) const {
  auto it = items_.find(n);
  return it == items_.end() ? nullptr : &it->second;
}

rt::DisplayObjectPtr CupboardFetch::ingredient(int n) const {
  return findShown(level_, indexed("it", n));
}

void CupboardFetch::arm(int n) {
  auto it = level_.getChildByName(indexed("it", n));
  // A second call adds no second listener. A missing sprite is not recorded, so it can still be
  // armed later.
  if (!it || armed_.count(n)) return;
  armed_.insert(n);
  it->mouseEnabled = true;
  it->buttonMode = true;
  presses_.on<rt::MouseEvent>(*it, rt::MouseEvent::MOUSE_DOWN,
                              [this](rt::MouseEvent& e) { cupfun(e); });
}

void CupboardFetch::armAll() {
  for (auto& [n, _] : items_) arm(n);
}

bool CupboardFetch::panelShown() const {
  auto toy = level_.findAs<rt::AnimatedSprite>("caketoy.toy");
  return toy && toy->currentFrame() == 2;
}

int CupboardFetch::wanted() const {
  if (!panelShown()) return 0;
  auto ind = level_.findAs<rt::AnimatedSprite>("caketoy.toy.item");
  return ind ? ind->currentFrame() : 0;
}

void CupboardFetch::showPanel(int next) {
  if (auto toy = level_.findAs<rt::AnimatedSprite>("caketoy.toy")) toy->gotoAndStop(2);
  if (auto ind = level_.findAs<rt::AnimatedSprite>("caketoy.toy.item")) ind->gotoAndStop(next);
  pointHand();
}

void CupboardFetch::hidePanel() {
  if (auto toy = level_.findAs<rt::AnimatedSprite>("caketoy.toy")) toy->gotoAndStop(1);
}

void CupboardFetch::pointHand() {
  int n = wanted();
  const Item* it = item(n);
  if (!it) return;
  HandHint& hand = level_.hand();
  if (auto ing = ingredient(n); ing && HandHint::pressPoint(*ing)) return hand.pointAt(*ing);
  // An item without a cupboard gets no fallback: the hand stays as it was.
  if (it->cupboard.empty()) return;
  auto cup = level_.child<rt::AnimatedSprite>(it->cupboard);
  if (!cup) return;
  // Closed: its door; open with the door swung shut in front: that door.
  for (const char* door : {"cup1", "cc"})
    if (auto d = cup->getChildByName(door); d && d->visible && HandHint::pressPoint(*d))
      return hand.pointAt(*d);
}

void CupboardFetch::cupfun(rt::MouseEvent& press) {
  level_.playSound("click");
  auto* pressed = dynamic_cast<rt::DisplayObject*>(press.currentTarget());
  if (!pressed || flying_) return;
  int n = indexOf(pressed->name);
  // wanted() is 0 while the panel is away, so the test for 0 keeps an unnumbered sprite from
  // matching it. With the indicator on 2, pressing `it3` ends in notYet.
  if (n == 0 || n != wanted()) {
    if (n != 0) level_.notYet(*pressed);
    return;
  }
  const Item* it = item(n);
  auto r = level_.child<rt::AnimatedSprite>("itemr");
  rt::DisplayObjectPtr dest = it && it->destination ? it->destination() : nullptr;
  // Tested before anything changes, so a missing sprite or destination leaves the ingredient in
  // place.
  if (!r || !dest) return;
  pressed->visible = false;
  r->gotoAndStop(n);
  r->x = it->slot.x;
  r->y = it->slot.y;
  r->visible = true;
  level_.bringToFront(r.get());
  flying_ = true;
  rt::Runtime::current()->tweens().to(
      r, kFlight, {{"x", dest->x}, {"y", dest->y}},
      {0, rt::Ease::Default, level_.whileAlive([this, n] { land(n); })});
}

void CupboardFetch::land(int n) {
  flying_ = false;
  if (auto r = level_.getChildByName("itemr")) r->visible = false;
  level_.hideBlocker();
  if (auto ind = level_.findAs<rt::AnimatedSprite>("caketoy.toy.item"))
    ind->gotoAndStop(ind->currentFrame() + 1);
  if (const Item* it = item(n); it && it->landed) {
    // Copied first, because the callback may replace this item through add() while it runs.
    auto landed = it->landed;
    landed();
  }
  // Asked again after the callback, which may have put the panel away.
  if (panelShown()) pointHand();
}

}  // namespace sf::kit
