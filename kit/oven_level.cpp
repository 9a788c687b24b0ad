/*
 * Leads the player through baking one dish, as a chain of steps handed back and forth with the
 * oven clip. Delays bring in the oven and the dish; after that the oven calls the registered
 * operations from its frames, and the level moves the oven on by one frame when a dish has been
 * dropped in the right place. `dummy_mc` holds the dish being carried, `presses_` holds the one
 * dish listener armed at a time, and removal from the stage ends all of it.
 */
#include "kit/oven_level.hpp"

#include "kit/names.hpp"
#include "runtime/core/tween.hpp"
#include "runtime/text/text_field.hpp"

namespace sf::kit {
namespace {

void showShadow(const rt::DisplayObjectPtr& dish, bool shown) {
  if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(dish.get()))
    if (auto sh = c->getChildByName("sh")) sh->visible = shown;
}

}  // namespace

OvenLevel::OvenLevel(const rt::art::ArtContext& art, Recipe recipe, OvenTables tables)
    : Level(art, recipe), tables_(tables), carry_(*this), countdown_(*this), glow_(*this) {
  for (const char* name : {"item3", "ovan", "item1", "stop_mc", "loader_mc"})
    if (auto c = getChildByName(name)) c->visible = false;
  dummy_mc = nullptr;
  // These names are the oven clip's only way into the level; renaming one here alone breaks the
  // chain at that frame.
  setOperation("startfun", [this] { startfun(); });
  setOperation("handfun1", [this] { handfun1(); });
  setOperation("timerfun", [this] { timerfun(); });
  setOperation("handfun2", [this] { handfun2(); });
  setOperation("startfun1", [this] { startfun1(); });
  listeners().on(*this, rt::Event::REMOVED_FROM_STAGE, [this](rt::Event& e) {
    // Only the removal of the level itself counts, not an event aimed at another object.
    if (e.target() == this) removed();
  });
}

OvenLevel::~OvenLevel() = default;

std::vector<std::string> OvenLevel::childrenRead() const {
  auto read = Level::childrenRead();
  for (const char* c :
       {"ovan", "ovan.hit", "ovan.hit1", "ovan.hit121", "ovan.button1", "ovan.bowlhit",
        "ovan.place", "item1", "item1.sh", "item3", "time_txt", "loader_mc"})
    read.push_back(c);
  return read;
}

rt::AnimatedSpritePtr OvenLevel::ovan() const { return child<rt::AnimatedSprite>("ovan"); }

// Looked up afresh at each call, so it finds the part the oven has on its present frame, or null.
rt::DisplayObjectPtr OvenLevel::ovenChild(const char* name) const {
  auto o = ovan();
  return o ? o->getChildByName(name) : nullptr;
}

void OvenLevel::afterMs(double ms, std::function<void()> fn) {
  later(ms, [this, fn = std::move(fn)] {
    // Tested when the delay ends, not when it is set, so a chain of nested delays stops at its
    // next link once the level is gone.
    if (!gone_) fn();
  });
}

void OvenLevel::point(double x, double y, const char* ovenPart, HandHint::Aim aim) {
  if (auto target = ovenChild(ovenPart)) hand().point(x, y, *target, aim);
}

// ---- Entrance ----

void OvenLevel::start() {
  // The oven starts to fly in after 10 + 500 = 510 ms, and the dish follows 2000 ms later, at
  // about 2510 ms, just as the two-second flight ends.
  afterMs(kStartDelayMs, [this] { afterMs(kEntrancePauseMs, [this] { entrance(); }); });
}

void OvenLevel::entrance() {
  auto o = ovan();
  if (!o) return;
  o->visible = true;
  rt::flyIn(o, kEntranceSeconds, rt::Ease::ElasticInOut, rt::FlyFrom::Right);
  afterMs(kDishArrivesMs, [this] { dishArrives(); });
}

void OvenLevel::dishArrives() {
  pointAtDoor();
  hideBlocker();
  if (auto dish = getChildByName("item1")) {
    dish->visible = true;
    rt::zoomIn(dish, kDishZoomSeconds, rt::Ease::ElasticInOut);
  }
}

void OvenLevel::pointAtDoor() {
  if (auto o = ovan()) point(o->x + 50, o->y - 100, "hit");
}

// ---- The raw dish into the oven ----

void OvenLevel::startfun() {
  auto dish = getChildByName("item1");
  if (!dish) return;
  hand().point(dish->x, dish->y - 200, *dish);
  dish->mouseEnabled = true;
  dish->buttonMode = true;
  glow_.arm(*dish);
  // This step runs again after each miss, so the old listener goes first and a press is handled
  // once.
  presses_.clear();
  presses_.on<rt::MouseEvent>(*dish, rt::MouseEvent::MOUSE_DOWN,
                              [this](rt::MouseEvent&) { itemfun1(); });
}

void OvenLevel::itemfun1() {
  auto dish = getChildByName("item1");
  auto o = ovan();
  if (!dish || !o) return;
  posX = dish->x;
  posY = dish->y;
  str = indexOf(dish->name);
  glow_.disarm(*dish);
  // A dish already in hand is not picked up twice; `dummy_mc` is freed by a drop in the oven or by
  // the start of the glide home.
  if (dummy_mc) return;
  dummy_mc = dish;
  carry_.pickUp(
      dish, Carry::Miss::SnapBack,
      {Carry::Target{[this] { return ovenChild("bowlhit"); }, {}, [this] { dishIn(); }}},
      [this] {  // home again
        if (auto d = getChildByName("item1")) {
          bringToFront(d.get());
          showShadow(d, true);
        }
        startfun();
      },
      // The dish is free again while it glides home (as every snap-back of the kit).
      [this] { dummy_mc = nullptr; });
  point(o->x - 10, o->y - 100, "bowlhit", HandHint::Aim::Drop);
  showShadow(dish, false);
  bringToFront(dish.get());
  // No press is heard while the dish is carried. After a miss, `startfun` arms it again once the
  // dish is home.
  presses_.clear();
  dish->buttonMode = false;
}

void OvenLevel::dishIn() {
  hand().hide();
  if (auto dish = getChildByName("item1")) dish->visible = false;
  dummy_mc = nullptr;
  if (auto o = ovan()) o->nextFrame();  // 11: the dish inside, the door armed to shut
  point(tables_.handLoaded.x, tables_.handLoaded.y, "hit");
}

// ---- Baking ----

void OvenLevel::handfun1() { point(tables_.handSwitch.x, tables_.handSwitch.y, "hit1"); }

void OvenLevel::timerfun() {
  // A second call, should the switch's operation come again, does not restart the count.
  if (counted_) return;
  counted_ = true;
  // Set at the switch, although the sound itself starts a few frames later, so a removal in
  // between still stops it.
  looping_ = true;
  showBlocker();
  // Twenty steps of 300 ms make a wait of roughly six seconds.
  countdown_.start(
      kCountFrom, kTickMs, [this](int v) { countdownTick(v); }, [this] { countdownEnd(); });
}

void OvenLevel::countdownTick(int value) {
  tcount = value;
  if (auto t = child<rt::TextField>("time_txt")) {
    t->visible = true;
    t->setText(std::to_string(value));
  }
}

void OvenLevel::countdownEnd() {
  // The oven's loop is a common sound of the host, so it is stopped there, and clearing the flag
  // keeps `removed` from stopping a later common sound.
  if (auto* h = host()) h->stopCommon();
  looping_ = false;
  if (auto t = getChildByName("time_txt")) t->visible = false;
  hideBlocker();
  point(tables_.handCountdownEnd.x, tables_.handCountdownEnd.y, "hit121");
}

void OvenLevel::handfun2() {
  if (auto o = ovan()) point(o->x + 50, o->y - 30, "hit");
}

// ---- The baked dish out ----

void OvenLevel::startfun1() {
  hideBlocker();
  auto o = ovan();
  auto baked = ovenChild("item2");
  if (!o || !baked) return;
  point(o->x - 10, o->y - 100, "item2");
  baked->mouseEnabled = true;
  baked->buttonMode = true;
  presses_.clear();
  presses_.on<rt::MouseEvent>(*baked, rt::MouseEvent::MOUSE_DOWN,
                              [this](rt::MouseEvent&) { bakedPress(); });
}

void OvenLevel::bakedPress() {
  auto o = ovan();
  auto baked = ovenChild("item2");
  // The tests come before the listener is dropped, so a press that cannot be used leaves the baked
  // dish armed.
  if (!o || !baked || dummy_mc) return;
  str = indexOf(baked->name);
  // Picked up once: later presses while it follows the pointer do nothing.
  presses_.clear();
  baked->buttonMode = false;
  dummy_mc = baked;
  // A miss leaves the dish on the pointer, so there is no way home to handle and `dummy_mc` stays
  // set until the dish is placed.
  carry_.pickUp(
      baked, Carry::Miss::Stick,
      {Carry::Target{[this] { return ovenChild("place"); }, {}, [this] { bakedPlaced(); }}});
  point(tables_.handCarryOut.x, tables_.handCarryOut.y, "place", HandHint::Aim::Drop);
  // The growth is added, not multiplied: a scale of 1 becomes 1.5. It is never taken back, as this
  // sprite is hidden once placed.
  baked->scaleX += kCarriedGrowth;
  baked->scaleY += kCarriedGrowth;
  o->bringToFront(baked.get());
}

void OvenLevel::bakedPlaced() {
  hand().hide();
  if (dummy_mc) dummy_mc->visible = false;
  dummy_mc = nullptr;
  // The carried sprite belongs to the oven, so the level's own `item3` takes its place on the
  // table. With the default tables the level ends 500 + 1000 = 1500 ms later.
  if (auto placed = getChildByName("item3")) placed->visible = true;
  if (auto o = ovan()) o->nextFrame();  // 56: open and empty
  // The level's own delays, so that none of them outlives its removal.
  afterMs(tables_.endPauseMs, [this] { afterMs(tables_.endDelayMs, [this] { levelEnd(0); }); });
}

// ---- The level goes ----

void OvenLevel::removed() {
  // Nothing of the bake outlives the level: the countdown, the oven's loop, pending steps.
  countdown_.stop();
  // Ends a carry that is still under way, so the dish does not go on following the pointer after
  // the level has left.
  carry_.letGo();
  // Stopped only while the oven's loop may be playing, so that another common sound is not cut
  // off.
  if (looping_)
    if (auto* h = host()) h->stopCommon();
  looping_ = false;
  // Nothing sets this back, so a level that has been removed runs no more delayed steps even if it
  // is put on the stage again.
  gone_ = true;
}

}  // namespace sf::kit
