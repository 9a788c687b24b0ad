/*
 * Drives the meal as a chain in which each stage opens the next: the opening slides arm the
 * category buttons, a category arms the options, an option brings in the done button, and done
 * moves the plate into `mc` and starts listening for bites. Button presses live in `presses_` and
 * bite presses in `bites_`, so erasing an entry or clearing the scope ends the listening. Tween
 * callbacks that touch the level go through whileAlive, since a tween could otherwise finish after
 * the level is gone. Play again and the destructor both end in leave(), which does its work once.
 */
#include "kit/serving_level.hpp"

#include "runtime/core/runtime.hpp"
#include "runtime/core/tween.hpp"

namespace sf::kit {
namespace {

rt::TweenEngine& tweens() { return rt::Runtime::current()->tweens(); }

// A missing object skips the tween and `then` with it, so whatever is chained behind that slide
// does not happen either.
void slide(const rt::DisplayObjectPtr& o, double seconds, std::vector<rt::TweenProp> to,
           std::function<void()> then = {}) {
  if (!o) return;
  tweens().to(o, seconds, std::move(to), {0, rt::Ease::Default, std::move(then)});
}

}  // namespace

ServingLevel::ServingLevel(const rt::art::ArtContext& art, Recipe recipe, ServingTables tables)
    : Level(art, recipe), tables_(tables) {
  if (auto hint = child("hint_ani")) {
    hint->visible = false;
    hint->stop();
  }
  stop();
  // The placed scale has to be read before it is zeroed, because it is the target the plate grows
  // back to.
  if (auto plate = getChildByName("plate")) {
    scaleX_ = plate->scaleX;
    scaleY_ = plate->scaleY;
    plate->scaleX = plate->scaleY = 0;
  }
  later(500, [this] {
    if (auto d = getChildByName("done_bt")) armPress(*d, [this] { done(); });
    slide(getChildByName("plate"), 1, {{"scaleX", scaleX_}, {"scaleY", scaleY_}},
          whileAlive([this] {
            slide(getChildByName("panel"), 1, {{"x", 89.05}, {"y", 383}},
                  whileAlive([this] { armButtons("panel", &ServingLevel::category); }));
          }));
  });
}

ServingLevel::~ServingLevel() { leave(); }

// `mc.plate` is not among these names: the plate gets there only when startEating() moves it.
std::vector<std::string> ServingLevel::childrenRead() const {
  std::vector<std::string> names = Level::childrenRead();
  for (const char* n :
       {"plate",    "plate.s",   "panel",     "panel.c1",  "panel.c2",  "panel.c3", "panel.c4",
        "panel1",   "panel1.c1", "panel1.c2", "panel1.c3", "panel1.c4", "done_bt",  "mc",
        "hint_ani", "again_btn", "more_btn",  "lumaroMc",  "eat_mc",    "cheer_mc"})
    names.push_back(n);
  return names;
}

void ServingLevel::start() {
  if (auto hint = getChildByName("hint_ani")) hint->visible = false;
}

rt::AnimatedSpritePtr ServingLevel::child(const std::string& path) const {
  return findAs<rt::AnimatedSprite>(path);
}

void ServingLevel::armPress(rt::DisplayObject& sprite, std::function<void()> fn) {
  sprite.mouseEnabled = true;
  sprite.buttonMode = true;
  // Keyed by the sprite's address, so arming a sprite again replaces its earlier subscription
  // instead of adding a second handler.
  presses_[&sprite] =
      sprite.listen<rt::MouseEvent>(rt::MouseEvent::MOUSE_DOWN, [fn](rt::MouseEvent&) { fn(); });
}

void ServingLevel::disarmPress(rt::DisplayObject& sprite) {
  sprite.buttonMode = false;
  presses_.erase(&sprite);
}

void ServingLevel::armButtons(const std::string& panel, void (ServingLevel::*fn)(int)) {
  // The digit is built from one character, which holds for i up to 9: panel "panel1" with i = 3
  // looks up "panel1.c3" and its press calls fn(3).
  for (int i = 1; i <= 4; ++i)
    if (auto b = find(panel + ".c" + std::string(1, char('0' + i))))
      armPress(*b, [this, fn, i] { (this->*fn)(i); });
}

// ---- Choosing ----

void ServingLevel::category(int c) {
  playSound("click");
  str = c;
  slide(getChildByName("panel1"), 1, {{"x", 1183.45}, {"y", 383.1}});
  if (auto options = child("panel1")) options->gotoAndStop(c);
  // Runs again on every category press; the options are then simply re-armed, and the player may
  // switch category until done is pressed.
  armButtons("panel1", &ServingLevel::option);
}

void ServingLevel::option(int o) {
  playSound("click");
  str4 = o;
  auto options = child("panel1");
  auto plate = child("plate");
  if (options && plate) {
    // The options panel stands on the frame category() chose, so the plate takes the category from
    // there, while `plate.s` shows the option one frame on: option 1 is frame 2.
    plate->gotoAndStop(options->currentFrame());
    if (auto s = child("plate.s")) s->gotoAndStop(o + 1);
  }
  slide(getChildByName("done_bt"), 1, {{"x", 952}, {"y", 226}});
}

void ServingLevel::done() {
  auto button = getChildByName("done_bt");
  // Once: a second press during its exit would start a second meal.
  if (button) disarmPress(*button);
  if (tables_.clickOnDone) playSound("click");
  slide(button, 1, {{"x", 1700}});
  slide(getChildByName("panel"), 1, {{"x", -380}});
  slide(getChildByName("panel1"), 1, {{"x", 1783}});
  startEating();
}

// ---- Eating ----

void ServingLevel::startEating() {
  if (auto hint = child("hint_ani")) {
    hint->visible = true;
    hint->gotoAndPlay(2);
  }
  auto plate = getChildByName("plate");
  auto mc = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(getChildByName("mc"));
  if (!plate || !mc) return;
  // From here on the plate is found as "mc.plate", no longer as "plate", which is why the later
  // steps use the longer path.
  mc->addChild(plate);
  cover_.begin(*this, mc);
  // The listener sits on the stage, so a press anywhere arrives; bite() sorts out those that miss
  // the zone.
  bites_.on<rt::MouseEvent>(rt::Runtime::current()->stage(), rt::MouseEvent::MOUSE_DOWN,
                            [this](rt::MouseEvent& e) {
                              bite({e.stageX, e.stageY});
                            });
}

void ServingLevel::bite(rt::Point stage) {
  // Only the zone test needs level coordinates; the cover is given the untouched stage point.
  rt::Point at = globalToLocal(stage);
  const rt::Rect& z = tables_.biteZone;
  // Strictly inside: a press on the border is no bite.
  if (!(at.x > z.x && at.x < z.right() && at.y > z.y && at.y < z.bottom())) return;
  playSound("eatsound");
  cover_.erase(stage, kBite);
  // With kBites at 3 the first two bites return here; the third stops the listening, so `cout`
  // cannot run past it during the wait for the end screen.
  if (++cout < kBites) return;
  bites_.clear();
  if (auto hint = getChildByName("hint_ani")) hint->visible = false;
  // Hidden through alpha for the 800 ms pause only; showEndScreen() sets it back to 1.
  if (auto plate = find("mc.plate")) plate->alpha = 0;
  later(800, [this] { showEndScreen(); });
}

// ---- The end screen ----

void ServingLevel::showEndScreen() {
  // The plate keeps its bites: the layer leaves the level but stays the mask of `mc`.
  cover_.end(true);
  if (auto hint = getChildByName("hint_ani")) hint->visible = false;
  auto* h = host();
  if (h)
    if (auto more = h->more_btn()) more->visible = false;
  if (auto plate = find("mc.plate")) plate->alpha = 1;
  if (auto cheer = child("cheer_mc")) {
    cheer->visible = true;
    cheer->gotoAndPlay(2);
  }
  if (auto more = getChildByName("more_btn")) {
    armPress(*more, [this] {
      if (auto* host = this->host()) host->btnLinkHandler(nullptr);
    });
    slide(more, 2, {{"x", 1070}});
  }
  if (auto again = getChildByName("again_btn")) {
    // Play again acts only once the end screen has come.
    armPress(*again, [this] { this->again(); });
    slide(again, 2, {{"x", 1065}});
  }
  slide(getChildByName("lumaroMc"), 2, {{"x", 16}}, whileAlive([this] { showAdNetworkNow(); }));
  // Set before the host is told, so a host that asks endScreen() from endScreenShown() gets true.
  endScreen_ = true;
  if (h) h->endScreenShown();
}

void ServingLevel::showAdNetworkNow() {
  if (auto* h = host()) h->showAdNetworkNow();
}

void ServingLevel::again() {
  // The host is fetched before leave(), so the steps after it do not depend on what quit() does to
  // the level.
  auto* h = host();
  leave();
  if (!h) return;
  if (auto more = h->more_btn()) more->visible = true;
  h->goStartPage();
}

// Lets go of everything that would outlive the level's page: its stage listeners, its presses
// and the tweens of what it moves.
void ServingLevel::leave() {
  // The destructor calls this again after play again has already done so; the flag makes that
  // second call do nothing.
  if (left_) return;
  left_ = true;
  quit();
  bites_.clear();
  presses_.clear();
  // The plate is listed under both paths, since the level may be left before or after
  // startEating() moves it.
  for (const char* n :
       {"plate", "mc.plate", "panel", "panel1", "done_bt", "more_btn", "again_btn", "lumaroMc"})
    if (auto o = find(n)) tweens().killTweensOf(o.get());
}

}  // namespace sf::kit
