/*
 * Gives levels their shared behaviour: named operations, delays tied to the level's life, the
 * overlay, the input blocker and a single end. Delayed work is wrapped by whileAlive, which checks
 * the token life_ before running; replacing or destroying that token cancels what was wrapped. The
 * host is looked up through the parents at each use, so calls made while there is none do nothing.
 */
#include "kit/level.hpp"

#include "kit/cupboard_fetch.hpp"
#include "kit/hand_hint.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"

namespace sf::kit {

Level::Level(const rt::art::ArtContext& art, Recipe recipe)
    : rt::art::Clip(art), recipe_(recipe), hand_(std::make_unique<HandHint>(*this)) {
  if (auto s = getChildByName("stop_mc")) s->visible = false;
  if (auto h = getChildByName("hand_mc")) {
    h->mouseEnabled = false;
    if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(h.get())) c->mouseChildren = false;
  }
  // A virtual call in a constructor would not reach the derived start, and the level has no parent
  // yet through which to find the host.
  later(0, [this] {
    hideOverlay();
    start();
  });
}

Level::~Level() = default;

void Level::call(const std::string& operation) {
  auto it = ops_.find(operation);
  if (it == ops_.end()) {
    rt::log::write("[kit] ", "the level has no operation " + operation);
    return;
  }
  auto op = it->second;  // the operation may replace itself
  op();
}

std::vector<std::string> Level::operations() const {
  std::vector<std::string> names;
  for (auto& [name, _] : ops_) names.push_back(name);
  return names;
}

void Level::cupfun(rt::MouseEvent& press) {
  if (fetch_)
    fetch_->cupfun(press);
  else
    playSound("click");
}

void Level::notYet(rt::DisplayObject& pressed) {
  // A press during a swing would otherwise take the tilted angle as the rest angle and leave the
  // sprite crooked.
  if (rt::Runtime::current()->tweens().isTweening(&pressed)) return;  // moving: left alone
  swing(pressed.shared_from_this(), pressed.rotation, 0);
}

// Three small swings and back, each started when the one before ends.
void Level::swing(const rt::DisplayObjectPtr& obj, double rest, int step) {
  static constexpr double kAngles[] = {8, -8, 5, 0};
  // From a rest angle of 10 the steps go to 18, 2, 15 and 10, about 0.24 seconds in all.
  if (step >= 4) return;
  rt::Runtime::current()->tweens().to(
      obj, 0.06, {{"rotation", rest + kAngles[step]}},
      {0, rt::Ease::Default, whileAlive([this, obj, rest, step] { swing(obj, rest, step + 1); })});
}

void Level::playSound(const std::string& name) const {
  if (auto* h = host()) h->playSound(name);
}

void Level::later(double ms, std::function<void()> fn) {
  rt::Runtime::current()->timers().delay(ms, whileAlive(std::move(fn)));
}

void Level::quit() {
  // Functions wrapped earlier hold weak pointers to the old token, which dies here, so they do
  // nothing. Anything wrapped after this runs as usual.
  life_ = std::make_shared<char>();
  listeners_.clear();
}

std::function<void()> Level::whileAlive(std::function<void()> fn) const {
  return [alive = std::weak_ptr<char>(life_), fn = std::move(fn)] {
    if (alive.lock()) fn();
  };
}

rt::AnimatedSpritePtr Level::overlay() const {
  auto* h = host();
  return h ? h->dis_screen() : nullptr;
}

void Level::showOverlay(int frame) {
  auto o = overlay();
  if (!o) return;
  o->visible = true;
  o->gotoAndStop(frame);
  const char* path = (frame == 1 || frame == 2) ? "pl.pl1" : "pl";
  if (auto pl = o->findAs<rt::AnimatedSprite>(path)) pl->gotoAndPlay(2);
}

void Level::hideOverlay() {
  if (auto o = overlay()) o->visible = false;
}

void Level::showBlocker() {
  if (auto s = getChildByName("stop_mc")) {
    s->visible = true;
    bringToFront(s.get());
  }
}

void Level::hideBlocker() {
  if (auto s = getChildByName("stop_mc")) s->visible = false;
}

bool Level::blocked() const {
  auto s = getChildByName("stop_mc");
  return s && s->visible;
}

void Level::levelEnd(double delayMs) {
  if (ended_) return;
  // Set before the delay, so a second call in the meantime neither celebrates nor advances again.
  ended_ = true;
  if (auto* h = host()) h->celebrate(recipe_ == Recipe::Cremolo);
  later(delayMs, [this] {
    if (auto* h = host()) {
      if (recipe_ == Recipe::Cremolo)
        h->removefun4();
      else
        h->removefun5();
    }
  });
}

Level* levelOf(const rt::DisplayObject& obj) {
  for (const rt::DisplayObject* p = &obj; p; p = p->parent())
    if (auto* l = dynamic_cast<const Level*>(p)) return const_cast<Level*>(l);
  return nullptr;
}

}  // namespace sf::kit
