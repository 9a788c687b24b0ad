/*
 * Drives the level as a chain of timers, tweens and presses in which each step starts the next. A
 * topping comes in, is dropped on the bowl and poured; the bowl's timeline then calls truefun,
 * which sends the topping away and brings in the jar. Pressing the jar gives the spatula, pointer
 * moves go through brush until each zone is touched, and toolHome either brings the second topping
 * or ends the level. `countm` tells the two rounds apart, `str` holds the topping in use, and
 * `posX` and `posY` hold the place the carried sprite returns to.
 */
#include "kit/decorating_level.hpp"

#include "runtime/core/runtime.hpp"
#include "runtime/core/tween.hpp"

namespace sf::kit {
namespace {

rt::TweenEngine& tweens() { return rt::Runtime::current()->tweens(); }

// "item" and 2 make "item2".
std::string numbered(const char* base, int n) {
  std::string s = base;
  s += std::to_string(n);
  return s;
}

}  // namespace

DecoratingLevel::DecoratingLevel(const rt::art::ArtContext& art, Recipe recipe,
                                 DecoratingTables tables)
    : Level(art, recipe), tables_(tables), fetch_(*this), carry_(*this), glow_(*this) {
  if (auto meter = getChildByName("loader_mc1")) meter->visible = false;
  if (tables_.fetchBowl)
    if (auto toy = child("caketoy.toy")) toy->gotoAndStop(2);
  // The bowl's frame table names this operation on frames 37 and 74, the ends of the two pours.
  setOperation("truefun", [this] { truefun(); });
}

DecoratingLevel::~DecoratingLevel() = default;

std::vector<std::string> DecoratingLevel::childrenRead() const {
  std::vector<std::string> names = Level::childrenRead();
  for (const char* n :
       {"bowl", "bowl.h1", "bowl.h2", "bowl.h3", "bowl.h4", "bowl.h5", "bowl.h6", "item1",
        "item1.hit", "item2", "item3", "chase", "chase.cccc1", "cont_mc1", "loader_mc1"})
    names.push_back(n);
  if (tables_.fetchBowl)
    for (const char* n : {"caketoy.toy", "caketoy.toy.item", "it1", "itemr"}) names.push_back(n);
  return names;
}

rt::AnimatedSpritePtr DecoratingLevel::child(const std::string& path) const {
  return findAs<rt::AnimatedSprite>(path);
}

rt::AnimatedSpritePtr DecoratingLevel::bowl() const { return child("bowl"); }

void DecoratingLevel::armPress(rt::DisplayObject& sprite, std::function<void()> fn) {
  sprite.mouseEnabled = true;
  sprite.buttonMode = true;
  // One subscription is held per sprite, keyed by its address: arming again replaces it, and
  // disarmPress erases it.
  presses_[&sprite] =
      sprite.listen<rt::MouseEvent>(rt::MouseEvent::MOUSE_DOWN, [fn](rt::MouseEvent&) { fn(); });
}

void DecoratingLevel::disarmPress(rt::DisplayObject& sprite) {
  sprite.buttonMode = false;
  presses_.erase(&sprite);
}

// ---- The bowl's arrival and the toppings ----

void DecoratingLevel::start() {
  auto b = bowl();
  if (!b) return;
  if (tables_.fetchBowl) {
    b->visible = false;
    // The travelling ingredient flies to the bowl's own position, which can be read while the bowl
    // is hidden; bowlArrived then shows the bowl there.
    fetch_.add(1, {tables_.slot1, [this] { return rt::DisplayObjectPtr(bowl()); },
                   [this] { bowlArrived(); }, ""});
    setCupboardFetch(&fetch_);
    fetch_.arm(1);
    // At the bowl on its shelf; pointed by its middle, which the curtain may still cover.
    if (auto shelf = getChildByName("it1")) {
      rt::Rect r = shelf->getBounds(this);
      hand().point(r.x + r.width / 2, r.y + r.height / 2 - HandHint::kHang, *shelf,
                   HandHint::Aim::Drop);
    }
    return;
  }
  later(500, [this] {
    tweens().to(bowl(), 1, {{"x", tables_.bowlIn.x}, {"y", tables_.bowlIn.y}},
                {0, rt::Ease::ElasticInOut, whileAlive([this] {
                   nxtVar = 2;
                   comeIn("item2", tables_.item2In, [this] { arm(2); });
                 })});
  });
}

void DecoratingLevel::bowlArrived() {
  if (auto b = bowl()) b->visible = true;
  // Back on frame 1 the panel counts as away, so the fetch, which checks this after its landing
  // callback, does not point the hand again.
  if (auto toy = child("caketoy.toy")) toy->gotoAndStop(1);
  hand().hide();
  later(300, [this] {
    nxtVar = 2;
    comeIn("item2", tables_.item2In, [this] { arm(2); });
  });
}

void DecoratingLevel::comeIn(const std::string& name, rt::Point to, std::function<void()> then) {
  auto sprite = getChildByName(name);
  // Without the sprite `then` does not run either, and the chain of steps stops here.
  if (!sprite) return;
  tweens().to(sprite, 0.5, {{"x", to.x}, {"y", to.y}}, {0, rt::Ease::Default, whileAlive(then)});
}

void DecoratingLevel::arm(int n) {
  // Numbers 2 and 3 are toppings, `item2` and `item3`; 1 stands for the jar, whose tool is
  // `item1`.
  if (n >= 2) {
    auto item = getChildByName(numbered("item", n));
    if (!item) return;
    hand().point(item->x, item->y - 100, *item);
    armPress(*item, [this, n] { pressTopping(n); });
    glow_.arm(*item);
    return;
  }
  auto chase = getChildByName("chase");
  auto press = find("chase.cccc1");
  if (!chase || !press) return;
  // The hand is placed by the jar's coordinates, since those of `cccc1` are relative to the jar,
  // but it is the inner sprite that takes the press.
  hand().point(chase->x, chase->y - 100, *press);
  armPress(*press, [this] { pressTool(); });
  glow_.arm(*press);
}

void DecoratingLevel::pressTopping(int n) {
  auto item = getChildByName(numbered("item", n));
  auto b = bowl();
  if (!item || !b) return;
  // Kept before the carry moves the topping, so that truefun can slide it back to this place.
  posX = item->x;
  posY = item->y;
  str = n;
  if (!carry_.carrying()) {
    glow_.disarm(*item);
    disarmPress(*item);
    // Sticky: released beside the bowl, it stays on the pointer.
    carry_.pickUp(
        item, Carry::Miss::Stick,
        {{[this] { return rt::DisplayObjectPtr(bowl()); }, {}, [this, n] { dropTopping(n); }}});
  }
  hand().point(b->x, b->y - 150, *b, HandHint::Aim::Drop);
}

void DecoratingLevel::dropTopping(int n) {
  hand().hide();
  if (auto item = getChildByName(numbered("item", n))) item->visible = false;
  ++countm;
  // `countm` starts at 1: the first drop makes it 2 and pours from frame 2, the second makes it 3
  // and pours from frame 39.
  if (auto b = bowl()) b->gotoAndPlay(countm == 2 ? kFirstPour : kSecondPour);
  // Stays up through the pour and the topping's way out; truefun hides it before the jar comes in.
  showBlocker();
}

void DecoratingLevel::truefun() {
  auto item = child(numbered("item", str));
  auto b = bowl();
  if (!item || !b) return;
  bringToFront(item.get());
  item->gotoAndStop(2);
  item->visible = true;
  item->x = b->x + 120;
  item->y = b->y - 80;
  item->buttonMode = false;
  // Two legs: 1 s back to where the topping was picked up, then 0.5 s out to `usedOut`. Only after
  // the second does the jar come in.
  tweens().to(item, 1, {{"x", posX}, {"y", posY}},
              {0, rt::Ease::Default, whileAlive([this, item] {
                 tweens().to(item, 0.5, {{"x", tables_.usedOut.x}, {"y", tables_.usedOut.y}},
                             {0, rt::Ease::Default, whileAlive([this] {
                                nxtVar = 1;
                                hideBlocker();
                                comeIn("chase", tables_.chaseIn, [this] { arm(1); });
                              })});
               })});
}

// ---- The spatula and the spreading ----

void DecoratingLevel::pressTool() {
  auto chase = child("chase");
  auto tool = child("item1");
  auto press = find("chase.cccc1");
  auto b = bowl();
  if (!chase || !tool || !press || !b) return;
  posX = chase->x;
  posY = chase->y;
  tool->visible = true;
  tool->gotoAndStop(1);
  bringToFront(tool.get());
  if (auto* parent = tool->parent()) {
    // The pointer is in stage coordinates, while x and y are in the parent's.
    rt::Point at = parent->globalToLocal(rt::Runtime::current()->input().pointer());
    tool->x = at.x;
    tool->y = at.y;
  }
  tool->startDrag(true);
  chase->gotoAndStop(2);
  disarmPress(*press);
  glow_.disarm(*press);
  hand().point(b->x, b->y - 150, *b, HandHint::Aim::Drop);
  showOverlay(5);
  later(100, [this] {
    if (auto* h = host()) h->setHandCursor(true);
    startSpreading();
  });
}

void DecoratingLevel::startSpreading() {
  auto b = bowl();
  auto tool = getChildByName("item1");
  auto holder = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(getChildByName("cont_mc1"));
  if (!b || !tool || !holder) return;
  // A fresh, opaque cover, whatever the last spreading's fade left.
  if (auto cake = b->getChildByName("ercake")) {
    // Stopped before the new mask is set: a fade still running would go on lowering alpha, and its
    // completion would take the new mask off.
    tweens().killTweensOf(cake.get());
    cake->alpha = 1;
    cake->visible = true;
    cover_.begin(*holder, cake);
  }
  // Moves over the spatula reach the bowl.
  tool->mouseEnabled = false;
  if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(tool.get())) c->mouseChildren = false;
  tool->visible = true;
  toolAtOffset_ = false;
  // Heard on the stage and tested against the bowl's bounds: nothing on top of the bowl (the
  // cover's layer, the hint overlay, the spatula) can swallow a move.
  moves_.on<rt::MouseEvent>(rt::Runtime::current()->stage(), rt::MouseEvent::MOUSE_MOVE,
                            [this](rt::MouseEvent& e) {
                              auto bw = bowl();
                              if (bw && bw->getBounds(nullptr).contains({e.stageX, e.stageY}))
                                brush({e.stageX, e.stageY});
                            });
}

void DecoratingLevel::brush(rt::Point stage) {
  auto b = bowl();
  auto tool = child("item1");
  if (!b || !tool) return;
  if (auto* parent = tool->parent()) {
    rt::Point at = parent->globalToLocal(stage);
    // The first move swaps the centre-locked drag of pressTool for one that keeps the offset. The
    // old drag stops before the tool is placed, and the new one starts after, since it keeps the
    // distance it finds. A pointer at (400, 300) in the parent puts the tool at (500, 330).
    if (!toolAtOffset_) tool->stopDrag();
    tool->x = at.x + kToolOffset.x;
    tool->y = at.y + kToolOffset.y;
    // From now on it follows the pointer at that offset.
    if (!toolAtOffset_) tool->startDrag(false);
    toolAtOffset_ = true;
  }
  // The circle is cut at the pointer, whereas the zones below are tested against the tool's `hit`
  // child.
  cover_.erase(stage, kBrush);
  auto meter = child("loader_mc1");
  if (meter) meter->visible = true;
  auto tip = tool->getChildByName("hit");
  int count = 0;
  for (int i = 0; i < kZones; ++i) {
    auto zone = b->getChildByName(numbered("h", i + 1));
    // A touched zone stays touched, so it moves the meter one frame only once, however often the
    // tip crosses it.
    if (!touched[std::size_t(i)] && zone && tip && zone->hitTestObject(*tip)) {
      touched[std::size_t(i)] = true;
      if (meter) meter->nextFrame();
    }
    // Counted afresh on each move from the kept flags: five zones touched earlier and one now make
    // 6, which ends the spreading.
    count += touched[std::size_t(i)] ? 1 : 0;
  }
  if (count == kZones) endSpreading();
}

void DecoratingLevel::endSpreading() {
  moves_.clear();
  // Cleared so that the second topping's spreading starts again from no zones.
  touched = {};
  auto b = bowl();
  auto tool = child("item1");
  if (!b || !tool) return;
  tool->stopDrag();
  // The cover fades out still masked by its layer (a hidden mask would drop it at once); the
  // mask goes when the fade ends.
  cover_.end(true);
  if (auto cake = b->getChildByName("ercake")) {
    tweens().to(cake, 0.5, {{"alpha", 0}}, {0, rt::Ease::Default, whileAlive([cake] {
                                              // Read before setMask drops it, so that the old mask
                                              // can still be hidden.
                                              auto mask = cake->mask();
                                              cake->setMask(nullptr);
                                              if (mask) mask->visible = false;
                                            })});
  }
  hand().hide();
  tool->mouseEnabled = true;
  if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(tool.get())) c->mouseChildren = true;
  tool->gotoAndStop(2);
  hideOverlay();
  if (auto meter = getChildByName("loader_mc1")) meter->visible = false;
  if (auto* h = host()) h->setHandCursor(false);
  toolHome();
}

// Relies on endSpreading having found both the tool and the bowl, as neither is tested here.
void DecoratingLevel::toolHome() {
  auto tool = child("item1");
  auto b = bowl();
  bringToFront(tool.get());
  tool->gotoAndStop(2);
  tool->visible = true;
  tool->x = b->x + 120;
  tool->y = b->y - 80;
  tweens().to(tool, 1, {{"x", posX}, {"y", posY}},
              {0, rt::Ease::Default, whileAlive([this, tool] {
                 // Holds off presses while the jar leaves and `item3` comes in; it is hidden just
                 // before that topping is armed.
                 showBlocker();
                 tool->visible = false;
                 if (auto c = child("chase")) c->gotoAndStop(1);
                 // After the first spreading `countm` is 2 and the second topping follows; after
                 // the second it is 3 and the level ends.
                 if (countm >= 3) return levelEnd(800);
                 later(500, [this] {
                   auto chase = getChildByName("chase");
                   tweens().to(chase, 0.5, {{"x", tables_.chaseOut.x}, {"y", tables_.chaseOut.y}},
                               {0, rt::Ease::Default, whileAlive([this] {
                                  nxtVar = 3;
                                  comeIn("item3", tables_.item3In, [this] {
                                    hideBlocker();
                                    arm(3);
                                  });
                                })});
                 });
               })});
}

}  // namespace sf::kit
