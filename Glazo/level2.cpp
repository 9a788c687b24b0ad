#include "Glazo/level2.hpp"

#include "runtime/core/runtime.hpp"
#include "shell/Mainclass.hpp"

namespace sf::Glazo {
namespace {

kit::LevelTables makeTables() {
  kit::LevelTables s;
  s.cremolo = false;
  s.slots = {{0, 0}, {143, 268}, {290, 116}, {1024, 256}, {1026, 140}, {293, 260}};
  s.cupboardIngredientsDirect = false;
  s.cupboardIngredients = 5;
  s.fetchedPlaces = {1, 2, 3, 4};
  s.hintPlaces = {2, 4};
  s.mixerPlace = 4;
  s.mixEndFrame = 140;
  s.continuations = {{1, kit::Continuation::handHint(2)},
                     {2, kit::Continuation::pairFade(2, 1, 4, 3)},
                     {3, kit::Continuation::handHint(4)}};
  return s;
}

rt::Runtime& runtime() { return *rt::Runtime::current(); }

}  // namespace

level2::level2(const rt::art::ArtContext& art) : MixingLevel(art, makeTables()) {
  if (auto l = getChildByName("loader_mc")) l->visible = false;
}

level2::~level2() {
  if (auto* r = rt::Runtime::current())
    r->stage().removeEventListener(rt::MouseEvent::MOUSE_MOVE, this, &level2::rubMove);
}

void level2::beforeReturnHome(int placeNumber) {
  if (placeNumber != 4) return;
  if (auto t = toy()) t->gotoAndStop(3);
  if (auto mm = findAs<rt::AnimatedSprite>("caketoy.toy.mm")) mm->gotoAndPlay(2);
}

void level2::repeatfun1() {
  switch (str) {
    case 4: {
      if (auto s = getChildByName("stop_mc")) {
        s->visible = true;
        bringToFront(s.get());
      }
      auto p3 = place(3), p4 = place(4), p5 = place(5);
      if (!p3 || !p4 || !p5) break;
      runtime().tweens().to(p3, kFlight, {{"alpha", 0}});
      runtime().tweens().to(p4, 0.5, {{"alpha", 0}}, {0, rt::Ease::Default, [this] {
        if (auto s = getChildByName("stop_mc")) s->visible = false;
        if (auto p = place(4)) p->visible = false;
        if (auto p = place(3)) p->visible = false;
        nxtVar = 5;
        if (auto tool = place(5))
          runtime().tweens().to(tool, 0.5, {{"x", kToolHome.x}, {"y", kToolHome.y}},
                                {0, rt::Ease::Default, [this] { startfun(); }});
      }});
      break;
    }
    case 5:
      break;
    default:
      return MixingLevel::repeatfun1();  // no bowl-frame end test in this level
  }
  commonTail(str == 5);
}

void level2::itemfun1(rt::MouseEvent& e) {
  MixingLevel::itemfun1(e);
  if (str != 5 || !dummy_mc) return;
  // The tool is rubbed, not dropped: a release changes nothing.
  runtime().stage().removeEventListener(rt::MouseEvent::MOUSE_UP, static_cast<MixingLevel*>(this), &level2::itemfuns1);
  if (auto tool = place(5)) tool->gotoAndStop(2);
  showOverlay(6);
  showHand(530, 181);
  runtime().stage().addEventListener(rt::MouseEvent::MOUSE_MOVE, this, &level2::rubMove);
}

void level2::rubMove(rt::MouseEvent&) {
  auto hit = findAs<rt::DisplayObject>("caketoy.toy.mm.hit");
  auto tool = place(5);
  if (!hit || !tool || !hit->hitTestObject(*tool)) return;
  ++rubCounter_;
  if (++rubStep_ < 2) return;
  rubStep_ = 0;
  auto loader = child<rt::AnimatedSprite>("loader_mc");
  if (!loader) return;
  loader->visible = true;
  loader->nextFrame();
  if (auto dust = findAs<rt::AnimatedSprite>("caketoy.toy.mm.dust")) dust->nextFrame();
  if (loader->currentFrame() >= kRubFrames) rubDone();
}

void level2::rubDone() {
  auto tool = place(5);
  if (!tool) return;
  tool->gotoAndStop(1);
  hideOverlay();
  hideHand();
  if (auto loader = child<rt::AnimatedSprite>("loader_mc")) {
    loader->visible = false;
    loader->gotoAndStop(1);
  }
  tool->stopDrag();
  if (auto t = toy()) t->gotoAndStop(1);
  runtime().stage().removeEventListener(rt::MouseEvent::MOUSE_MOVE, this, &level2::rubMove);
  dummy_mc = nullptr;
  str = 5;
  runtime().tweens().to(tool, kFlight, {{"x", kToolHome.x}, {"y", kToolHome.y}},
                        {0, rt::Ease::Default, [this] { repeatfun1(); }});
}

}  // namespace sf::Glazo
