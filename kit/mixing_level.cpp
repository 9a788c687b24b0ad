#include "kit/mixing_level.hpp"

#include <algorithm>

#include "kit/motion_alternative.hpp"
#include "kit/names.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/core/tween.hpp"
#include "shell/Mainclass.hpp"

namespace sf::kit {
namespace {
rt::Runtime& runtime() { return *rt::Runtime::current(); }
}  // namespace

MixingLevel::MixingLevel(const rt::art::ArtContext& art, LevelTables tables)
    : rt::art::Clip(art), tables_(std::move(tables)) {
  for (auto& p : tables_.slots) {
    arr1.push_back(p.x);
    arr2.push_back(p.y);
  }
  isSupported = rt::Accelerometer::isSupported() && MotionSettings::motionInput();
  acc = std::make_unique<rt::Accelerometer>();
  motion_ = std::make_unique<MotionAlternative>(*this);

  ops_["tweenfun"] = [this] { tweenfun(); };
  ops_["tweenfunr"] = [this] { tweenfunr(); };
  ops_["tweenfunr1"] = [this] { tweenfunr1(); };
  ops_["tweenfunr2"] = [this] { tweenfunr2(); };
  ops_["mixCallFun"] = [this] { mixCallFun(); };

  // Level start: what needs no host now, the rest once the host has added the level.
  if (auto s = getChildByName("stop_mc")) s->visible = false;
  if (auto h = getChildByName("hand_mc")) {
    h->mouseEnabled = false;
    if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(h.get())) c->mouseChildren = false;
  }
  if (auto e = getChildByName("egg")) {
    e->visible = false;
    e->mouseEnabled = false;
  }
  if (auto r = getChildByName("itemr")) {
    r->visible = false;
    r->mouseEnabled = false;
  }
  dummy_mc = nullptr;
  if (auto t = toy()) t->gotoAndStop(2);
  later(0, [this] { start(); });
}

MixingLevel::~MixingLevel() {
  if (auto* r = rt::Runtime::current()) {
    r->frames().remove(this, &MixingLevel::mixCallFun1);
    r->stage().removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &MixingLevel::startFun);
    r->stage().removeEventListener(rt::MouseEvent::MOUSE_UP, this, &MixingLevel::stopFun);
    r->stage().removeEventListener(rt::MouseEvent::MOUSE_UP, this, &MixingLevel::itemfuns1);
    r->stage().removeEventListener(rt::MouseEvent::MOUSE_UP, this, &MixingLevel::itemfuns2);
  }
}

void MixingLevel::later(double ms, std::function<void()> fn) {
  runtime().timers().delay(ms, [alive = std::weak_ptr<char>(life_), fn = std::move(fn)] {
    if (alive.lock()) fn();
  });
}

void MixingLevel::call(const std::string& operation) {
  auto it = ops_.find(operation);
  if (it == ops_.end()) {
    rt::log::write("[kit] ", "the level has no operation " + operation);
    return;
  }
  auto op = it->second;
  op();
}

Mainclass* MixingLevel::host() const { return Mainclass::of(*this); }
rt::AnimatedSpritePtr MixingLevel::bowl() const { return child<rt::AnimatedSprite>(tables_.bowlName); }
rt::AnimatedSpritePtr MixingLevel::place(int n) const { return child<rt::AnimatedSprite>(indexed("item", n)); }
rt::AnimatedSpritePtr MixingLevel::toy() const { return findAs<rt::AnimatedSprite>("caketoy.toy"); }
rt::AnimatedSpritePtr MixingLevel::indicator() const { return findAs<rt::AnimatedSprite>("caketoy.toy.item"); }
rt::AnimatedSpritePtr MixingLevel::overlay() const {
  auto* h = host();
  return h ? h->dis_screen() : nullptr;
}

void MixingLevel::start() {
  if (auto b = bowl()) b->visible = false;
  for (int n : tables_.fetchedPlaces)
    if (auto p = place(n)) p->visible = false;
  hideOverlay();
  if (tables_.cupboardIngredientsDirect) {
    for (int n = 1; n <= tables_.cupboardIngredients; ++n) {
      if (auto it = getChildByName(indexed("it", n))) {
        it->mouseEnabled = true;
        it->buttonMode = true;
        it->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &MixingLevel::cupfun);
      }
    }
  }
}

// ---- Overlay and hand ----

void MixingLevel::showOverlay(int frame) {
  auto o = overlay();
  if (!o) return;
  o->visible = true;
  o->gotoAndStop(frame);
  const char* path = (frame == 1 || frame == 2) ? "pl.pl1" : "pl";
  if (auto pl = o->findAs<rt::AnimatedSprite>(path)) pl->gotoAndPlay(2);
}

void MixingLevel::hideOverlay() {
  if (auto o = overlay()) o->visible = false;
}

void MixingLevel::showHand(double hx, double hy) {
  auto h = getChildByName("hand_mc");
  if (!h) return;
  h->visible = true;
  bringToFront(h.get());
  h->x = hx;
  h->y = hy;
}

void MixingLevel::hideHand() {
  if (auto h = getChildByName("hand_mc")) h->visible = false;
}

void MixingLevel::armPress(const rt::DisplayObjectPtr& obj, void (MixingLevel::*fn)(rt::MouseEvent&), bool hover) {
  if (!obj) return;
  obj->mouseEnabled = true;
  obj->buttonMode = true;
  obj->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, fn);
  if (hover && host()) {
    obj->addEventListener(rt::MouseEvent::MOUSE_OVER, host(), &Mainclass::overFun);
    obj->addEventListener(rt::MouseEvent::MOUSE_OUT, host(), &Mainclass::outFun);
  }
}

void MixingLevel::disarm(const rt::DisplayObjectPtr& obj, void (MixingLevel::*fn)(rt::MouseEvent&)) {
  if (!obj) return;
  obj->buttonMode = false;
  obj->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, fn);
  if (auto* h = host()) {
    obj->removeEventListener(rt::MouseEvent::MOUSE_OVER, h, &Mainclass::overFun);
    obj->removeEventListener(rt::MouseEvent::MOUSE_OUT, h, &Mainclass::outFun);
  }
  obj->filters.clear();
  obj->touchContent();
}

// ---- Cupboard fetch ----

void MixingLevel::cupfun(rt::MouseEvent& press) {
  if (auto* h = host()) h->playSound("click");
  auto* pressed = dynamic_cast<rt::DisplayObject*>(press.currentTarget());
  if (!pressed) return;
  int n = indexOf(pressed->name);
  auto t = toy();
  auto ind = indicator();
  if (!t || t->currentFrame() != 2 || !ind || ind->currentFrame() != n) return;
  pressed->visible = false;
  auto r = child<rt::AnimatedSprite>("itemr");
  if (!r || n >= static_cast<int>(arr1.size())) return;
  r->gotoAndStop(n);
  r->x = arr1[static_cast<std::size_t>(n)];
  r->y = arr2[static_cast<std::size_t>(n)];
  r->visible = true;
  bringToFront(r.get());
  rt::DisplayObjectPtr dest = n == 1 ? rt::DisplayObjectPtr(bowl()) : rt::DisplayObjectPtr(place(n - 1));
  if (!dest) return;
  runtime().tweens().to(r, kFlight, {{"x", dest->x}, {"y", dest->y}}, {0, rt::Ease::Default, [this, n] { landing(n); }});
}

void MixingLevel::landing(int n) {
  if (auto r = getChildByName("itemr")) r->visible = false;
  if (auto s = getChildByName("stop_mc")) s->visible = false;
  if (auto ind = indicator()) ind->gotoAndStop(ind->currentFrame() + 1);
  if (n == 1 && !bowlvar) {
    bowlvar = true;
    if (auto b = bowl()) b->visible = true;
    return;
  }
  if (auto p = place(n - 1)) p->visible = true;
  if (tables_.hintPlaces.count(n - 1)) {
    if (auto t = toy()) t->gotoAndStop(1);
    startfun();
  }
}

// ---- Drag to bowl, snap-back ----

void MixingLevel::startfun() {
  auto p = place(nxtVar);
  if (!p) return;
  showHand(p->x, p->y - tables_.handAbovePlace);
  armPress(p, &MixingLevel::itemfun1, true);
}

void MixingLevel::itemfun1(rt::MouseEvent& e) {
  auto* raw = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
  if (!raw) return;
  auto sprite = raw->shared_from_this();
  posX = sprite->x;
  posY = sprite->y;
  str = indexOf(sprite->name);
  sprite->filters.clear();
  sprite->touchContent();
  if (auto* h = host()) {
    sprite->removeEventListener(rt::MouseEvent::MOUSE_OVER, h, &Mainclass::overFun);
    sprite->removeEventListener(rt::MouseEvent::MOUSE_OUT, h, &Mainclass::outFun);
  }
  if (auto b = bowl()) showHand(b->x, b->y - tables_.handAboveBowl);
  if (dummy_mc) return;
  if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(sprite.get()))
    if (auto sh = c->getChildByName(indexed("shadow", str))) sh->visible = false;
  dummy_mc = sprite;
  sprite->startDrag(true);
  bringToFront(sprite.get());
  sprite->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &MixingLevel::itemfun1);
  // The release is heard on the whole stage: the pointer may lift over a gap in the picture.
  runtime().stage().addEventListener(rt::MouseEvent::MOUSE_UP, this, &MixingLevel::itemfuns1);
}

void MixingLevel::itemfuns1(rt::MouseEvent&) {
  if (!dummy_mc) return;
  auto sprite = dummy_mc;
  auto b = bowl();
  auto hit = b ? b->getChildByName("bowlhit") : nullptr;
  if (!hit || !hit->hitTestObject(*sprite)) {
    repeatfun(sprite);
    return;
  }
  hideHand();
  sprite->stopDrag();
  runtime().stage().removeEventListener(rt::MouseEvent::MOUSE_UP, this, &MixingLevel::itemfuns1);
  if (auto o = overlay()) o->visible = true;
  if (str == tables_.mixerPlace) {
    hideOverlay();
    sprite->visible = false;
    b->gotoAndStop(b->currentFrame() + 2);
    mixCallFun();
    return;
  }
  sprite->x = b->x + 50;
  sprite->y = b->y - tables_.heldAboveBowl;
  showOverlay(1);
  waitingTilt_ = true;
  if (isSupported) acc->addEventListener(rt::AccelerometerEvent::UPDATE, this, &MixingLevel::updateHandler);
}

void MixingLevel::repeatfun(const rt::DisplayObjectPtr& sprite) {
  sprite->stopDrag();
  runtime().stage().removeEventListener(rt::MouseEvent::MOUSE_UP, this, &MixingLevel::itemfuns1);
  dummy_mc = nullptr;
  runtime().tweens().to(sprite, kFlight, {{"x", posX}, {"y", posY}},
                        {0, rt::Ease::Default, [this, weak = std::weak_ptr<rt::DisplayObject>(sprite)] {
                           auto s = weak.lock();
                           if (!s) return;
                           bringToFront(s.get());
                           if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(s.get()))
                             if (auto sh = c->getChildByName(indexed("shadow", indexOf(s->name)))) sh->visible = true;
                           startfun();
                         }});
}

// ---- Tilt pour ----

void MixingLevel::updateHandler(rt::AccelerometerEvent& e) {
  double ax = e.accelerationX;
  auto sprite = dummy_mc;
  auto b = bowl();
  if (!sprite || !b) return;
  if (ax > kTiltLow && ax < kTiltHigh && !accVar) {
    accVar = true;
    cframe = b->currentFrame();
    hideOverlay();
    runtime().tweens().to(sprite, kFlight, {{"rotation", kTurnAngle}}, {0, rt::Ease::Default, [this] { rotafun(); }});
  } else if (ax < kTiltLow && accVar) {
    accVar = false;
    sprite->visible = true;
    bringToFront(sprite.get());
    runtime().tweens().to(sprite, kFlight, {{"rotation", 0}});
    showOverlay(1);
    b->gotoAndStop(cframe);
  }
}

void MixingLevel::rotafun() {
  acc->removeEventListener(rt::AccelerometerEvent::UPDATE, this, &MixingLevel::updateHandler);
  waitingTilt_ = false;
  if (dummy_mc) dummy_mc->visible = false;
  if (auto b = bowl()) {
    bringToFront(b.get());
    b->play();
  }
}

// ---- Return home ----

void MixingLevel::detachReadings() {
  acc->removeEventListener(rt::AccelerometerEvent::UPDATE, this, &MixingLevel::updateHandler);
  acc->removeEventListener(rt::AccelerometerEvent::UPDATE, this, &MixingLevel::updateHandler2);
  waitingTilt_ = false;
  waitingShake_ = false;
}

void MixingLevel::tweenfun() {
  beforeReturnHome(str);
  hideOverlay();
  detachReadings();
  dummy_mc = nullptr;
  accVar = false;
  auto p = place(str);
  auto b = bowl();
  if (!p || !b) return;
  p->rotation = 0;
  p->gotoAndStop(2);
  bringToFront(p.get());
  p->visible = true;
  p->x = b->x + 120;
  p->y = b->y - 80;
  p->mouseEnabled = false;
  p->buttonMode = false;
  runtime().tweens().to(p, kFlight, {{"x", posX}, {"y", posY}}, {0, rt::Ease::Default, [this] { repeatfun1(); }});
}

void MixingLevel::repeatfun1() {
  auto it = tables_.continuations.find(str);
  Continuation c = it == tables_.continuations.end() ? Continuation{} : it->second;
  switch (c.kind) {
    case Continuation::Kind::EggCrack:
      dummy_mc = nullptr;
      nxtVar = c.next;
      eggfun();
      break;
    case Continuation::Kind::HandHint:
      dummy_mc = nullptr;
      nxtVar = c.next;
      startfun();
      break;
    case Continuation::Kind::PairFade:
      usedPairFade(c.fadeA, c.fadeB, [this, c] { pairFadeEnding(c.fadeA, c.fadeB, c.indicator, c.next); });
      break;
    case Continuation::Kind::Nothing:
      break;
  }
  auto b = bowl();
  commonTail(tables_.endFrame > 0 && b && b->currentFrame() >= tables_.endFrame);
}

void MixingLevel::commonTail(bool endTestHolds) {
  if (auto p = place(str))
    if (auto sh = p->getChildByName(indexed("shadow", str))) sh->visible = true;
  if (auto h = getChildByName("hand_mc")) bringToFront(h.get());
  hideOverlay();
  if (endTestHolds) levelEnd();
}

void MixingLevel::levelEnd() {
  if (ended_) return;
  ended_ = true;
  later(kEndDelayMs, [this] {
    if (auto* h = host()) {
      if (tables_.cremolo) h->removefun4();
      else h->removefun5();
    }
  });
}

// ---- Used-pair fade ----

void MixingLevel::usedPairFade(int a, int b, std::function<void()> done) {
  if (auto s = getChildByName("stop_mc")) {
    s->visible = true;
    bringToFront(s.get());
  }
  auto pa = place(a), pb = place(b);
  if (!pa || !pb) return;
  runtime().tweens().to(pa, kFlight, {{"alpha", 0}});
  runtime().tweens().to(pb, kFlight, {{"alpha", 0}}, {0, rt::Ease::Default, std::move(done)});
}

void MixingLevel::pairFadeEnding(int a, int b, int indicatorFrame, int next) {
  if (auto s = getChildByName("stop_mc")) s->visible = false;
  if (auto p = place(a)) p->visible = false;
  if (auto p = place(b)) p->visible = false;
  if (auto t = toy()) t->gotoAndStop(2);
  if (auto ind = indicator()) ind->gotoAndStop(indicatorFrame);
  dummy_mc = nullptr;
  nxtVar = next;
}

// ---- Egg crack ----

void MixingLevel::eggfun() {
  auto carton = place(tables_.cartonPlace);
  if (!carton) return;
  showHand(carton->x, carton->y - 130);
  for (int k = 1; k <= 3; ++k)
    if (auto egg = carton->getChildByName(indexed("egg", k)); egg && egg->visible)
      armPress(egg, &MixingLevel::eggitemfun1, true);
}

void MixingLevel::eggitemfun1(rt::MouseEvent& e) {
  auto b = bowl();
  if (dummy_mc || !b || !tables_.eggReadyFrames.count(b->currentFrame())) return;
  auto* pressed = dynamic_cast<rt::DisplayObject*>(e.currentTarget());
  auto carton = place(tables_.cartonPlace);
  auto loose = getChildByName("egg");
  if (!pressed || !carton || !loose) return;
  if (auto* h = host()) h->playSound("click");
  str = indexOf(pressed->name);
  posX = pressed->x;
  posY = pressed->y;
  pressed->visible = false;
  rt::Point at = globalToLocal(rt::Point{e.stageX, e.stageY});
  loose->x = at.x;
  loose->y = at.y;
  loose->visible = true;
  loose->mouseEnabled = true;
  dummy_mc = loose;
  loose->startDrag(true);
  bringToFront(loose.get());
  runtime().stage().addEventListener(rt::MouseEvent::MOUSE_UP, this, &MixingLevel::itemfuns2);
  showHand(b->x + 150, b->y - 100);
  for (int k = 1; k <= 3; ++k)
    if (auto egg = carton->getChildByName(indexed("egg", k))) {
      disarm(egg, &MixingLevel::eggitemfun1);
      egg->mouseEnabled = false;
    }
}

void MixingLevel::itemfuns2(rt::MouseEvent&) {
  auto loose = getChildByName("egg");
  auto b = bowl();
  auto hit = b ? b->getChildByName("bowlhit") : nullptr;
  if (!loose || !hit || !hit->hitTestObject(*loose)) return;  // sticky: the egg stays on the pointer
  hideHand();
  loose->stopDrag();
  loose->visible = false;
  runtime().stage().removeEventListener(rt::MouseEvent::MOUSE_UP, this, &MixingLevel::itemfuns2);
  showOverlay(2);
  b->play();
  waitingShake_ = true;
  if (isSupported) acc->addEventListener(rt::AccelerometerEvent::UPDATE, this, &MixingLevel::updateHandler2);
}

void MixingLevel::updateHandler2(rt::AccelerometerEvent& e) {
  double ax = e.accelerationX, ay = e.accelerationY, az = e.accelerationZ;
  if (ax > kShake || ay < kShake || az < kShake) shake1 = true;
  if (ax < -kShake || ay < -kShake || az < -kShake) shake2 = true;
  if (!(shake1 && shake2)) return;
  shake1 = shake2 = false;
  if (auto loose = getChildByName("egg")) loose->visible = false;
  if (auto b = bowl()) {
    bringToFront(b.get());
    b->play();
  }
}

void MixingLevel::tweenfunr1() {
  if (auto b = bowl()) {
    showHand(b->x + 30, b->y - 200);
    hideOverlay();
    detachReadings();
    if (auto htt = b->getChildByName("htt")) {
      htt->mouseEnabled = true;
      htt->buttonMode = true;
      htt->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &MixingLevel::eggClick);
    }
  }
}

void MixingLevel::eggClick(rt::MouseEvent& e) {
  // One crack per egg: a second press on the rim would play the bowl on without an egg.
  if (auto* htt = dynamic_cast<rt::DisplayObject*>(e.currentTarget())) {
    htt->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &MixingLevel::eggClick);
    htt->buttonMode = false;
  }
  hideHand();
  if (auto b = bowl()) b->play();
}

void MixingLevel::tweenfunr() {
  hideOverlay();
  detachReadings();
  dummy_mc = nullptr;
  accVar = false;
  eggfun();  // eefun: the hand at the carton, its eggs armed again
}

void MixingLevel::tweenfunr2() {
  hideOverlay();
  hideHand();
  detachReadings();
  str = tables_.cartonPlace;
  dummy_mc = nullptr;
  repeatfun1();
}

// ---- Hold to mix ----

void MixingLevel::mixCallFun() {
  showOverlay(3);
  if (mixAttached_) return;
  mixAttached_ = true;
  later(kMixDelayMs, [this] { mixCallingFun(); });
}

void MixingLevel::mixCallingFun() {
  if (auto* h = host()) h->buttonMode = true;
  auto& stage = runtime().stage();
  stage.addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &MixingLevel::startFun);
  stage.addEventListener(rt::MouseEvent::MOUSE_UP, this, &MixingLevel::stopFun);
  runtime().frames().add(this, &MixingLevel::mixCallFun1);
}

void MixingLevel::startFun(rt::MouseEvent&) {
  if (auto* h = host()) {
    h->stopCommon();
    h->commonSnd("mixer");
  }
  mixVar = true;
}

void MixingLevel::stopFun(rt::MouseEvent&) {
  if (auto* h = host()) h->stopCommon();
  mixVar = false;
}

void MixingLevel::mixCallFun1() {
  auto b = bowl();
  if (!b) return;
  if (mixVar) b->nextFrame();
  if (b->currentFrame() >= tables_.mixEndFrame) mixEnd();
}

void MixingLevel::mixEnd() {
  if (auto* h = host()) {
    h->buttonMode = false;
    h->stopCommon();
  }
  hideOverlay();
  mixVar = false;
  auto& stage = runtime().stage();
  stage.removeEventListener(rt::MouseEvent::MOUSE_DOWN, this, &MixingLevel::startFun);
  stage.removeEventListener(rt::MouseEvent::MOUSE_UP, this, &MixingLevel::stopFun);
  runtime().frames().remove(this, &MixingLevel::mixCallFun1);
}

}  // namespace sf::kit
