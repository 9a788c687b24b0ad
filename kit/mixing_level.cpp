/*
 * Runs a mixing level: ingredients land from the cupboard, a pressed place is carried to the bowl,
 * tilted over it and flown home, until the end test holds. The usual path is landing, startfun,
 * itemfun1, carryToBowl, droppedOnBowl, then the operations tweenfun and repeatfun1. The steps
 * share `str` (the place in hand), posX and posY (its home), dummy_mc (the carried sprite, which
 * blocks another pick-up) and nxtVar (the place to arm next), so their order matters. Eggs take
 * their own path from eggfun, and maps keyed by place or ingredient add or replace steps.
 */
#include "kit/mixing_level.hpp"

#include "kit/names.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/core/tween.hpp"

namespace sf::kit {
namespace {
rt::Runtime& runtime() { return *rt::Runtime::current(); }

void showShadow(const rt::DisplayObjectPtr& sprite, int n, bool on) {
  if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(sprite.get()))
    if (auto sh = c->getChildByName(indexed("shadow", n))) sh->visible = on;
}
}  // namespace

MixingLevel::MixingLevel(const rt::art::ArtContext& art, Recipe recipe, LevelTables tables)
    : Level(art, recipe),
      tables_(std::move(tables)),
      motion_(*this),
      tilt_(*this, motion_),
      shake_(*this, motion_),
      mix_(*this),
      fetch_(*this),
      carry_(*this),
      glow_(*this),
      fade_(*this) {
  for (auto& p : tables_.slots) {
    arr1.push_back(p.x);
    arr2.push_back(p.y);
  }
  // An endFrame of 0 keeps the test false; otherwise it holds from that frame onwards.
  endTest = [this] {
    auto b = bowl();
    return tables_.endFrame > 0 && b && b->currentFrame() >= tables_.endFrame;
  };
  setOperation("tweenfun", [this] { tweenfun(); });
  setOperation("tweenfunr", [this] { tweenfunr(); });
  setOperation("tweenfunr1", [this] { tweenfunr1(); });
  setOperation("tweenfunr2", [this] { tweenfunr2(); });
  setOperation("mixCallFun", [this] { mixCallFun(); });

  // Slot 0 is not used for an ingredient: with 5 ingredients and 4 slots, only 1 to 3 are added.
  for (int n = 1; n <= tables_.cupboardIngredients && n < static_cast<int>(tables_.slots.size());
       ++n) {
    CupboardFetch::Item item;
    item.slot = tables_.slots[static_cast<std::size_t>(n)];
    // Ingredient 1 is the bowl, so the places lag by one: ingredient 3 goes to place 2. The sprite
    // is looked up when asked for, not kept.
    item.destination = [this, n]() -> rt::DisplayObjectPtr {
      if (n == 1) return bowl();
      return place(n - 1);
    };
    item.landed = [this, n] { landing(n); };
    if (auto c = tables_.cupboards.find(n); c != tables_.cupboards.end()) item.cupboard = c->second;
    fetch_.add(n, std::move(item));
  }

  if (auto e = getChildByName("egg")) {
    e->visible = false;
    e->mouseEnabled = false;
  }
  if (auto r = getChildByName("itemr")) {
    r->visible = false;
    r->mouseEnabled = false;
  }
  if (auto t = toy()) t->gotoAndStop(2);
}

MixingLevel::~MixingLevel() = default;

rt::AnimatedSpritePtr MixingLevel::bowl() const {
  return child<rt::AnimatedSprite>(tables_.bowlName);
}
rt::AnimatedSpritePtr MixingLevel::place(int n) const {
  return child<rt::AnimatedSprite>(indexed("item", n));
}
rt::AnimatedSpritePtr MixingLevel::toy() const { return findAs<rt::AnimatedSprite>("caketoy.toy"); }
rt::AnimatedSpritePtr MixingLevel::indicator() const {
  return findAs<rt::AnimatedSprite>("caketoy.toy.item");
}

std::vector<std::string> MixingLevel::childrenRead() const {
  std::vector<std::string> paths = Level::childrenRead();
  paths.push_back(tables_.bowlName);
  paths.push_back(tables_.bowlName + ".bowlhit");
  if (tables_.cupboardIngredients > 0) {
    paths.insert(paths.end(), {"itemr", "caketoy.toy"});
  }
  int places = 0;
  // Counts up to the first missing place; the tables can then raise the number, and every place
  // from 1 to it is listed.
  for (int n = 1; place(n); ++n) places = n;
  for (int n : tables_.fetchedPlaces) places = std::max(places, n);
  places = std::max(places, tables_.mixerPlace);
  for (int n = 1; n <= places; ++n) {
    paths.push_back(indexed("item", n));
    paths.push_back(indexed("item", n) + "." + indexed("shadow", n));
  }
  for (auto& [n, cupboard] : tables_.cupboards) paths.push_back(cupboard + "." + indexed("it", n));
  if (tables_.cartonPlace > 0) {
    paths.insert(paths.end(), {"egg", tables_.bowlName + ".htt"});
    for (int k = 1; k <= 3; ++k)
      paths.push_back(indexed("item", tables_.cartonPlace) + "." + indexed("egg", k));
  }
  return paths;
}

void MixingLevel::start() {
  // The bowl and the fetched places stay hidden until landing shows them.
  if (auto b = bowl()) b->visible = false;
  for (int n : tables_.fetchedPlaces)
    if (auto p = place(n)) p->visible = false;
  if (tables_.cupboardIngredientsDirect) fetch_.armAll();
  fetch_.pointHand();
}

// ---- Presses ----

void MixingLevel::armPress(rt::DisplayObject& sprite, void (MixingLevel::*fn)(rt::MouseEvent&)) {
  sprite.mouseEnabled = true;
  sprite.buttonMode = true;
  // The map holds one subscription per sprite, so arming again replaces the handler instead of
  // adding a second.
  presses_[&sprite] = sprite.listen<rt::MouseEvent>(
      rt::MouseEvent::MOUSE_DOWN, [this, fn](rt::MouseEvent& e) { (this->*fn)(e); });
}

void MixingLevel::disarmPress(rt::DisplayObject& sprite) {
  // mouseEnabled is left as it was; a caller that wants the sprite to ignore the pointer must turn
  // that off itself, as eggitemfun1 does.
  sprite.buttonMode = false;
  presses_.erase(&sprite);
}

// ---- Cupboard landings ----

void MixingLevel::landing(int n) {
  if (n == 1 && !bowlvar) {
    bowlvar = true;
    if (auto b = bowl()) b->visible = true;
  } else {
    if (auto p = place(n - 1)) p->visible = true;
    // A landing on a hint place closes the panel and arms place nxtVar, which need not be the
    // place that just landed.
    if (tables_.hintPlaces.count(n - 1)) {
      fetch_.hidePanel();
      startfun();
    }
  }
  if (auto it = landing_.find(n); it != landing_.end()) {
    // Called through a copy, so a step may replace its own entry in the map while it runs.
    auto step = it->second;
    step();
  }
}

// ---- Hand hint, carry to the bowl, snap-back ----

void MixingLevel::pointAtPlace(int n) {
  if (auto p = place(n)) hand().point(p->x, p->y - tables_.handAbovePlace, *p);
}

void MixingLevel::startfun() {
  auto p = place(nxtVar);
  if (!p) return;
  armPress(*p, &MixingLevel::itemfun1);
  glow_.arm(*p);
  pointAtPlace(nxtVar);
}

void MixingLevel::armNext(int next) {
  // Left set, this would make itemfun1 return before the next carry.
  dummy_mc = nullptr;
  nxtVar = next;
  startfun();
}

void MixingLevel::itemfun1(rt::MouseEvent& e) {
  auto* raw = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
  if (!raw) return;
  auto sprite = raw->shared_from_this();
  // Noted before the carry moves the sprite: tweenfun flies back to this position, and str tells
  // the later steps which place it was.
  posX = sprite->x;
  posY = sprite->y;
  str = indexOf(sprite->name);
  glow_.disarm(*sprite);
  if (auto b = bowl()) {
    auto hit = b->getChildByName("bowlhit");
    hand().point(b->x, b->y - tables_.handAboveBowl, hit ? *hit : *b, HandHint::Aim::Drop);
  }
  if (dummy_mc) return;
  showShadow(sprite, str, false);
  dummy_mc = sprite;
  disarmPress(*sprite);
  // A step registered for this place takes over completely; carryToBowl is then not called unless
  // the step does so.
  if (auto step = press_.find(str); step != press_.end()) {
    auto fn = step->second;
    return fn(sprite);
  }
  carryToBowl(sprite);
}

void MixingLevel::carryToBowl(const rt::DisplayObjectPtr& sprite) {
  Carry::Target onBowl;
  onBowl.area = [this]() -> rt::DisplayObjectPtr {
    auto b = bowl();
    return b ? b->getChildByName("bowlhit") : nullptr;
  };
  onBowl.dropped = [this] { droppedOnBowl(); };
  carry_.pickUp(
      sprite, Carry::Miss::SnapBack, {onBowl}, [this] { snappedBack(); },
      [this] { dummy_mc = nullptr; });
  carry_.setHome({posX, posY});
}

void MixingLevel::droppedOnBowl() {
  auto sprite = dummy_mc;
  auto b = bowl();
  if (!sprite || !b) return;
  hand().hide();
  if (auto o = overlay()) o->visible = true;
  // The mixer is not tilted: it vanishes, the bowl stops two frames on (from 40 to 42), and hold
  // to mix starts from there.
  if (str == tables_.mixerPlace) {
    hideOverlay();
    sprite->visible = false;
    b->gotoAndStop(b->currentFrame() + 2);
    mixCallFun();
    return;
  }
  sprite->x = b->x + 50;
  sprite->y = b->y - tables_.heldAboveBowl;
  // The bowl plays only from this callback, and it is looked up again then because the tilt ends
  // later.
  tilt_.wait(sprite, b, [this] {
    if (auto bw = bowl()) {
      bringToFront(bw.get());
      bw->play();
    }
  });
}

// Follows a missed drop. itemfun1 took away the shadow, the press and the glow, so the shadow is
// put back here, and startfun arms place nxtVar and moves the hand from the bowl to it.
void MixingLevel::snappedBack() {
  auto p = place(str);
  if (!p) return;
  bringToFront(p.get());
  showShadow(p, str, true);
  startfun();
}

// ---- Return home ----

void MixingLevel::tweenfun() {
  // Runs first, while dummy_mc still holds the carried sprite and the tilt and shake have not been
  // stopped.
  if (auto it = beforeHome_.find(str); it != beforeHome_.end()) {
    auto step = it->second;
    step();
  }
  hideOverlay();
  tilt_.stop();
  shake_.stop();
  dummy_mc = nullptr;
  tilt_.accVar = false;
  auto p = place(str);
  auto b = bowl();
  if (!p || !b) return;
  p->rotation = 0;
  auto frame = tables_.homeFrames.find(str);
  // A place without an entry in homeFrames goes home on frame 2.
  p->gotoAndStop(frame == tables_.homeFrames.end() ? 2 : frame->second);
  bringToFront(p.get());
  p->visible = true;
  // The flight starts beside the bowl wherever the sprite was held: a bowl at (300, 400) gives
  // (420, 320).
  p->x = b->x + 120;
  p->y = b->y - 80;
  // The place takes no presses in flight or at home until armPress turns them on again.
  p->mouseEnabled = false;
  p->buttonMode = false;
  runtime().tweens().to(p, kFlight, {{"x", posX}, {"y", posY}},
                        {0, rt::Ease::Default, whileAlive([this] { repeatfun1(); })});
}

// The step for this place comes before the end test, so a change it makes to the bowl's frame or
// to endTest counts at once. An empty endTest counts as false.
void MixingLevel::repeatfun1() {
  if (auto it = afterHome_.find(str); it != afterHome_.end()) {
    auto step = it->second;
    step();
  }
  commonTail(endTest && endTest());
}

void MixingLevel::commonTail(bool endTestHolds) {
  if (auto p = place(str)) showShadow(p, str, true);
  hand().toFront();
  hideOverlay();
  if (endTestHolds) levelEnd();
}

// ---- Used-pair fade ----

void MixingLevel::fadePair(int a, int b, int indicatorFrame, int next) {
  // Both places are looked up now for the fade and again by number when it ends.
  fade_.run(place(a), place(b),
            [this, a, b, indicatorFrame, next] { pairFadeEnding(a, b, indicatorFrame, next); });
}

void MixingLevel::pairFadeEnding(int a, int b, int indicatorFrame, int next) {
  hideBlocker();
  if (auto p = place(a)) p->visible = false;
  if (auto p = place(b)) p->visible = false;
  dummy_mc = nullptr;
  // Only noted here, not armed: the press comes on when startfun runs, as it does when a hint
  // place lands.
  nxtVar = next;
  fetch_.showPanel(indicatorFrame);
}

// ---- Egg crack ----

void MixingLevel::crackEggs(int next) {
  dummy_mc = nullptr;
  nxtVar = next;
  eggfun();
}

void MixingLevel::eggfun() {
  auto carton = place(tables_.cartonPlace);
  if (!carton) return;
  // Pressed eggs are hidden and so skipped; the hand goes to the lowest-numbered egg still
  // visible.
  rt::DisplayObjectPtr first;
  for (int k = 1; k <= 3; ++k)
    if (auto egg = carton->getChildByName(indexed("egg", k)); egg && egg->visible) {
      armPress(*egg, &MixingLevel::eggitemfun1);
      glow_.arm(*egg);
      if (!first) first = egg;
    }
  if (first) hand().point(carton->x, carton->y - 130, *first);
}

void MixingLevel::eggitemfun1(rt::MouseEvent& e) {
  auto b = bowl();
  // A press is refused while something is carried or the bowl is not on a ready frame; the egg
  // stays armed and can be pressed again.
  if (dummy_mc || !b || !tables_.eggReadyFrames.count(b->currentFrame())) return;
  auto* pressed = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
  auto carton = place(tables_.cartonPlace);
  auto loose = getChildByName("egg");
  if (!pressed || !carton || !loose) return;
  playSound("click");
  str = indexOf(pressed->name);
  posX = pressed->x;
  posY = pressed->y;
  pressed->visible = false;
  // The pressed egg stays hidden in its carton and the level's own `egg` is carried instead, so
  // the pointer's stage position is converted to level space to make it appear there.
  rt::Point at = globalToLocal(rt::Point{e.stageX, e.stageY});
  loose->x = at.x;
  loose->y = at.y;
  loose->visible = true;
  loose->mouseEnabled = true;
  dummy_mc = loose;
  Carry::Target onBowl;
  onBowl.area = [this]() -> rt::DisplayObjectPtr {
    auto bw = bowl();
    return bw ? bw->getChildByName("bowlhit") : nullptr;
  };
  onBowl.dropped = [this] { eggDropped(); };
  carry_.pickUp(loose, Carry::Miss::Stick, {onBowl});
  if (auto hit = b->getChildByName("bowlhit"))
    hand().point(b->x + 150, b->y - 100, *hit, HandHint::Aim::Drop);
  // All three eggs are switched off for the carry; eggfun later arms the visible ones again,
  // mouseEnabled included.
  for (int k = 1; k <= 3; ++k)
    if (auto egg = carton->getChildByName(indexed("egg", k))) {
      disarmPress(*egg);
      glow_.disarm(*egg);
      egg->mouseEnabled = false;
    }
}

void MixingLevel::eggDropped() {
  hand().hide();
  if (auto loose = getChildByName("egg")) loose->visible = false;
  showOverlay(2);
  // The bowl is played here at the drop and again in the callback handed to shake_.wait.
  if (auto b = bowl()) b->play();
  shake_.wait([this] {
    if (auto loose = getChildByName("egg")) loose->visible = false;
    if (auto b = bowl()) {
      bringToFront(b.get());
      b->play();
    }
  });
}

void MixingLevel::tweenfunr1() {
  auto b = bowl();
  if (!b) return;
  hideOverlay();
  shake_.stop();
  if (auto htt = b->getChildByName("htt")) {
    // The bowl goes on only when its `htt` is pressed; eggClick then disarms it, and the next call
    // here arms it again.
    armPress(*htt, &MixingLevel::eggClick);
    hand().point(b->x + 30, b->y - 200, *htt);
  }
}

void MixingLevel::eggClick(rt::MouseEvent& e) {
  // One crack per egg: a second press on the rim would play the bowl on without an egg.
  if (auto* htt = dynamic_cast<rt::DisplayObject*>(e.currentTarget())) disarmPress(*htt);
  if (auto b = bowl()) b->play();
}

void MixingLevel::tweenfunr() {
  hideOverlay();
  shake_.stop();
  dummy_mc = nullptr;
  tilt_.accVar = false;
  eggfun();  // eefun: the hand at the carton, its eggs armed again
}

void MixingLevel::tweenfunr2() {
  hideOverlay();
  hand().hide();
  shake_.stop();
  // repeatfun1 works on the place in str, which still names a single egg. Setting it to the carton
  // runs the carton's after-home step and shows the carton's shadow, without a flight home.
  str = tables_.cartonPlace;
  dummy_mc = nullptr;
  repeatfun1();
}

// ---- Hold to mix ----

void MixingLevel::mixCallFun() { mix_.start(bowl(), tables_.mixEndFrame); }

}  // namespace sf::kit
