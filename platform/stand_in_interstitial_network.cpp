/*
 * Imitates an ad network that talks through named events. start() checks the form of its
 * credentials and opens the way to caching; a cached ad is then spent by one show, and close()
 * reports the end and may begin the next caching. Interstitials and the more-apps page share one
 * card slot, with showingMoreApps_ telling which of the two is up. Delayed work goes through
 * later(), which drops it once the object is gone.
 */
#include "platform/stand_in_interstitial_network.hpp"

#include "platform/native_card.hpp"
#include "runtime/core/input.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"

namespace sf::platform {
namespace {

constexpr const char* kTag = "[network] ";

bool lowerHex(const std::string& s, std::size_t n) {
  if (s.size() != n) return false;
  for (char c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

StandInInterstitialNetwork::StandInInterstitialNetwork(std::shared_ptr<NativeLayer> layer,
                                                       StandInSettings settings, OpenUrl openUrl)
    : layer_(std::move(layer)), settings_(std::move(settings)), openUrl_(std::move(openUrl)) {}

StandInInterstitialNetwork::~StandInInterstitialNetwork() {
  // The runtime may already be gone, and then there are no timers left to clear.
  if (auto* r = rt::Runtime::current())
    for (auto id : timers_) r->timers().clear(id);
  if (card_) layer_->hide(card_.get());
}

void StandInInterstitialNetwork::later(double ms, std::function<void()> fn) {
  std::weak_ptr<int> alive = alive_;
  auto& timers = rt::Runtime::current()->timers();
  // Dropping finished ids at each call keeps the list from growing over a long session.
  std::erase_if(timers_, [&](rt::TimerId id) { return !timers.active(id); });  // fired
  timers_.push_back(timers.delay(ms, [alive, fn = std::move(fn)] {
    if (alive.lock()) fn();
  }));
}

void StandInInterstitialNetwork::fire(const std::string& event) {
  auto it = callbacks_.find(event);
  if (it == callbacks_.end()) return;
  // Registering during the loop could move the stored vector's elements. Working on a copy also
  // means that a callback added now first runs at the next such event.
  auto list = it->second;  // a callback may register more
  for (auto& cb : list) cb();
}

void StandInInterstitialNetwork::on(const std::string& event, std::function<void()> callback) {
  callbacks_[event].push_back(std::move(callback));
}

void StandInInterstitialNetwork::start(rt::DisplayObjectContainer&, const std::string& appId,
                                       const std::string& appSignature) {
  // The id must have exactly 24 lowercase hex digits and the signature 40. A refusal leaves
  // started_ as it was and fires no event.
  if (!lowerHex(appId, 24) || !lowerHex(appSignature, 40)) {
    rt::log::write(kTag, "start refused: the app id or signature has the wrong form");
    return;
  }
  // Set before the initialized event, so caching is accepted during the wait, and also when that
  // event is configured never to come.
  started_ = true;
  if (settings_.networkNeverInitializes) {
    rt::log::write(kTag, "start-up fault: the network will never report that it is ready");
    return;
  }
  later(settings_.networkInitMs, [this] { fire("initialized"); });
}

void StandInInterstitialNetwork::cacheInterstitial() {
  // One ad at a time: a call does nothing while an ad is cached or on its way.
  if (!started_ || cached_ || caching_) return;
  caching_ = true;
  later(settings_.networkCacheMs, [this] {
    caching_ = false;
    // Both flags change before the event, so a callback can show the ad straight away.
    cached_ = true;
    fire("interstitialCached");
  });
}

void StandInInterstitialNetwork::cacheMoreApps() {
  if (!started_) return;
  // Unlike an interstitial, the page becomes ready without firing an event.
  later(settings_.networkCacheMs, [this] { moreAppsCached_ = true; });
}

bool StandInInterstitialNetwork::showInterstitial() {
  if (!started_ || !cached_ || showing()) {
    rt::log::write(kTag, "no interstitial cached to show");
    return false;
  }
  // Spent by this show, so another needs a new cacheInterstitial().
  cached_ = false;
  showCard(false);
  return true;
}

bool StandInInterstitialNetwork::showMoreApps() {
  if (!started_ || !moreAppsCached_ || showing()) {
    // The refusal is told twice: false at once, and the event from a timer after this call.
    later(0, [this] { fire("moreAppsFailed"); });
    return false;
  }
  moreAppsCached_ = false;
  showCard(true);
  return true;
}

void StandInInterstitialNetwork::showCard(bool moreApps) {
  // Set before the card can be pressed, since close() and click() choose their events by it.
  showingMoreApps_ = moreApps;
  auto card = makeInterstitialCard(
      moreApps ? InterstitialLook{"TEST PAGE", "More sample games",
                                  "A stand-in for the ad network's more-apps page.",
                                  "Open a sample game", 0x5BB8E8}
               : InterstitialLook{"TEST AD", "Sample game ad",
                                  "A stand-in for the interstitial ad network. Close it with "
                                  "the button at the top right.",
                                  "Open the sample game", 0x5BB8E8});
  std::weak_ptr<int> alive = alive_;
  if (auto c = card->getChildByName(CLOSE_AREA))
    c->addEventListener(rt::MouseEvent::CLICK, [this, alive](rt::Event&) {
      if (alive.lock()) close();
    });
  if (auto c = card->getChildByName(CLICK_AREA))
    c->addEventListener(rt::MouseEvent::CLICK, [this, alive](rt::Event&) {
      if (alive.lock()) click();
    });
  card_ = card;
  layer_->show(card_);
  rt::Runtime::current()->queueLifecycle(rt::Event::DEACTIVATE);
  if (settings_.closeAfterMs > 0) {
    auto shown = card_;
    later(settings_.closeAfterMs, [this, shown] {
      // This timer is not cancelled when the player closes the card, so it must recognise its own.
      // Holding the card also keeps its address from being reused by a later one, which would make
      // the comparison match wrongly.
      if (card_ == shown) close();
    });
  }
}

void StandInInterstitialNetwork::close() {
  if (!showing()) return;
  layer_->hide(card_.get());
  // Emptied before the events fire, so that a callback sees the slot free.
  card_ = nullptr;
  if (showingMoreApps_) {
    fire("moreAppsClosed");
  } else {
    fire("interstitialClosed");
    // Runs after the closed callbacks; if one of them has already started caching, the guard in
    // cacheInterstitial() turns this into nothing.
    if (autoCache_) cacheInterstitial();
  }
  rt::Runtime::current()->queueLifecycle(rt::Event::ACTIVATE);
}

void StandInInterstitialNetwork::click() {
  if (!showing()) return;
  const std::string& url = showingMoreApps_ ? settings_.moreAppsUrl : settings_.networkClickUrl;
  // Chosen at the press, because by the time the door answers the card may have closed and another
  // kind may be up. The string literals last for the whole run, so the pointer can be kept.
  const char* clicked = showingMoreApps_ ? "moreAppsClicked" : "interstitialClicked";
  // Nothing left the game when the page did not open.
  if (!openUrl_) {
    rt::log::write(kTag, "the sample page did not open");
    return;
  }
  std::weak_ptr<int> alive = alive_;
  openUrl_(url, [this, alive, clicked](bool opened) {
    if (!alive.lock()) return;
    if (!opened) {
      rt::log::write(kTag, "the sample page did not open");
      return;
    }
    // Reached only when the page opened; a door that never answers leaves the click unreported.
    fire(clicked);
  });
}

}  // namespace sf::platform
