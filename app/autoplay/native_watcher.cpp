/*
 * Calls look from the frame list between construction and destruction and answers native cards
 * with queued pointer input. A card has to stay the same object for readMs_ before it is pressed;
 * the press goes down in one look and up in the next, with pressing_ and pressAt_ carrying it
 * over. inTheWay only reads the stage and is independent of that state.
 */
#include "app/autoplay/native_watcher.hpp"

#include <cstdio>
#include <ostream>

#include "platform/native_card.hpp"
#include "platform/native_layer.hpp"
#include "runtime/core/runtime.hpp"

namespace sf::app {
namespace {

bool onStage(const rt::Stage& stage, const char* name) {
  auto o = stage.getChildByName(name);
  return o && o->visible && o->alpha > 0;
}

}  // namespace

NativeWatcher::NativeWatcher(rt::Runtime& runtime, std::ostream& out, double readSeconds)
    : rt_(runtime), out_(out), readMs_(readSeconds * 1000) {
  key_ = rt_.frames().add([this] { look(); });
}

NativeWatcher::~NativeWatcher() { rt_.frames().remove(key_); }

bool NativeWatcher::inTheWay() const {
  auto& stage = rt_.stage();
  if (onStage(stage, "adCover") || onStage(stage, "loadingMessageAd")) return true;
  auto layer = stage.child<rt::DisplayObjectContainer>(sf::platform::NativeLayer::NAME);
  if (!layer) return false;
  // The banner card is the one child that may stay visible without counting as in the way.
  for (auto& c : layer->children())
    if (c->visible && c->name != "bannerCard") return true;
  return false;
}

void NativeWatcher::look() {
  // The release comes before the search for a card, so the pointer goes up even if the card has
  // gone since the press.
  if (pressing_) {
    rt_.queuePointerUp(pressAt_);
    pressing_ = false;
    return;
  }
  auto layer = rt_.stage().child<rt::DisplayObjectContainer>(sf::platform::NativeLayer::NAME);
  rt::DisplayObjectPtr card;
  if (layer)
    for (auto& c : layer->children())
      if (c->visible && (c->name == "interstitialCard" || c->name == "ratingCard")) card = c;
  if (!card) {
    seen_ = nullptr;
    return;
  }
  if (card.get() != seen_) {
    seen_ = card.get();
    seenAt_ = rt_.nowMs();
    return;
  }
  if (rt_.nowMs() - seenAt_ < readMs_) return;
  auto* box = dynamic_cast<rt::DisplayObjectContainer*>(card.get());
  const bool interstitial = card->name == "interstitialCard";
  auto target =
      box->getChildByName(interstitial ? sf::platform::CLOSE_AREA : sf::platform::LATER_BUTTON);
  if (!target) return;
  rt::Rect b = target->getBounds(nullptr);
  pressAt_ = {b.x + b.width / 2, b.y + b.height / 2};
  rt_.queuePointerMove(pressAt_);
  rt_.queuePointerDown(pressAt_);
  pressing_ = true;
  // A start time far ahead keeps the difference below readMs_ while this same card stays; a
  // different card sets the time afresh.
  seenAt_ = rt_.nowMs() + 1e9;  // one answer per card
  if (interstitial) ++closed_;
  char line[96];
  std::snprintf(line, sizeof line, "%s at %.1f s",
                interstitial ? "closed an interstitial" : "answered the rating card later",
                rt_.nowMs() / 1000);
  out_ << line << std::endl;
}

}  // namespace sf::app
