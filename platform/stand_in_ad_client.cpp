/*
 * Plays the part of an ad client with timers and drawn cards. loadInterstitial() starts a timer,
 * loaded() turns its end into a report and sets ready_, and showPendingInterstitial() spends that
 * flag to put a card in the layer. Closing removes the card, reports it and queues the return to
 * the foreground. Banners take a separate path with their own timer and loaded flag. Callbacks
 * that may outlive the object hold a weak reference to alive_ and do nothing once it has expired.
 */
#include "platform/stand_in_ad_client.hpp"

#include <stdexcept>
#include <utility>

#include "platform/native_card.hpp"
#include "runtime/core/input.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"

namespace sf::platform {
namespace {
constexpr const char* kTag = "[ad client] ";
// Needs a current runtime; clearTimer() checks for itself because it also runs from the
// destructor.
rt::Runtime& runtime() { return *rt::Runtime::current(); }
}  // namespace

StandInAdClient::StandInAdClient(std::shared_ptr<NativeLayer> layer, StandInSettings settings,
                                 OpenUrl openUrl, int screenHeightPx)
    : layer_(std::move(layer)),
      settings_(std::move(settings)),
      openUrl_(std::move(openUrl)),
      screenHeightPx_(std::max(1, screenHeightPx)) {}

StandInAdClient::~StandInAdClient() {
  clearTimer(loadTimer_);
  clearTimer(closeTimer_);
  clearTimer(bannerTimer_);
  if (layer_ && card_) layer_->hide(card_.get());
  if (layer_ && banner_) layer_->hide(banner_.get());
}

void StandInAdClient::clearTimer(rt::TimerId& id) {
  // The id is taken by reference and reset to 0, so clearing the same timer twice does nothing the
  // second time.
  if (id)
    if (auto* r = rt::Runtime::current()) r->timers().clear(id);
  id = 0;
}

void StandInAdClient::init(const std::string&, const std::string&) {
  rt::log::write(kTag, "stand-in client started (test ads only)");
}

void StandInAdClient::setPlan(LoadOutcome outcome, double delayMs) {
  settings_.adLoad = outcome;
  settings_.adLoadMs = delayMs;
}

void StandInAdClient::loadInterstitial(const std::string& androidUnit, bool autoShow,
                                       const std::string&) {
  ++loads_;
  lastUnit_ = androidUnit;
  // The attempt is already counted and its unit stored, but a load still waiting on its timer is
  // left running.
  if (settings_.adLoad == LoadOutcome::Throw) throw std::runtime_error("load refused by the plan");
  // A new load replaces one still pending, so only the later one reports.
  clearTimer(loadTimer_);
  std::weak_ptr<int> alive = alive_;
  loadTimer_ = runtime().timers().delay(settings_.adLoadMs, [this, alive, autoShow] {
    if (!alive.lock()) return;
    loadTimer_ = 0;
    loaded(autoShow);
  });
}

void StandInAdClient::loaded(bool autoShow) {
  if (settings_.adLoad == LoadOutcome::Fail) {
    if (reports_.failedToReceive) reports_.failedToReceive("no fill (stand-in plan)");
    return;
  }
  // Set before the report, so a listener that asks isInterstitialReady() or shows the ad at once
  // finds it ready.
  ready_ = true;
  // The width follows from the stage's proportions: a screen 1536 high is reported as 2560 by
  // 1536. The last argument is true here and false for banners.
  if (reports_.received) reports_.received(1280.0 * screenHeightPx_ / 768, screenHeightPx_, true);
  if (autoShow) showPendingInterstitial();
}

bool StandInAdClient::showingInterstitial() const {
  return card_ && layer_ && layer_->showing(card_.get());
}

rt::DisplayObjectPtr StandInAdClient::makeCard() {
  auto card = makeInterstitialCard({"TEST AD", "Sample interstitial",
                                    "A stand-in for the phone's ad client. Close it with the "
                                    "button at the top right.",
                                    "Open the sample page", 0xFF6F91});
  std::weak_ptr<int> alive = alive_;
  if (auto close = card->getChildByName(CLOSE_AREA))
    close->addEventListener(rt::MouseEvent::CLICK, [this, alive](rt::Event&) {
      if (alive.lock()) closeInterstitial();
    });
  if (auto click = card->getChildByName(CLICK_AREA))
    click->addEventListener(rt::MouseEvent::CLICK, [this, alive](rt::Event&) {
      if (alive.lock()) clickInterstitial();
    });
  return card;
}

void StandInAdClient::prepareInterstitial() {
  // Repeated calls keep the same card until a show takes it.
  if (!ahead_) ahead_ = makeCard();
  NativeLayer::prepare(ahead_);
}

void StandInAdClient::showPendingInterstitial() {
  if (!ready_) throw std::runtime_error("no interstitial loaded");
  ready_ = false;
  // Taking the prepared card empties ahead_, so the next interstitial gets a new card.
  card_ = ahead_ ? std::exchange(ahead_, nullptr) : makeCard();
  std::weak_ptr<int> alive = alive_;
  layer_->show(card_);
  // The phone's ad window takes the focus.
  runtime().queueLifecycle(rt::Event::DEACTIVATE);
  // Reported from a timer rather than inside this call; the token covers the object going away in
  // between.
  runtime().timers().delay(0, [this, alive] {
    if (alive.lock() && reports_.screenPresented) reports_.screenPresented();
  });
  // With closeAfterMs at 0 the card stays until closeInterstitial() is called, for instance by a
  // press.
  if (settings_.closeAfterMs > 0) {
    clearTimer(closeTimer_);
    closeTimer_ = runtime().timers().delay(settings_.closeAfterMs, [this, alive] {
      if (!alive.lock()) return;
      closeTimer_ = 0;
      closeInterstitial();
    });
  }
}

void StandInAdClient::closeInterstitial() {
  if (!showingInterstitial()) return;
  // Stops the automatic close of this card from ending a later one early.
  clearTimer(closeTimer_);
  layer_->hide(card_.get());
  // Dropped before the report, so a listener already sees no interstitial showing and can start
  // the next.
  card_ = nullptr;
  if (reports_.screenDismissed) reports_.screenDismissed();
  runtime().queueLifecycle(rt::Event::ACTIVATE);
}

void StandInAdClient::clickInterstitial() {
  if (!showingInterstitial()) return;
  if (!openUrl_) {
    rt::log::write(kTag, "the sample page did not open");
    return;
  }
  std::weak_ptr<int> alive = alive_;
  // The answer may come much later, so the token is checked again; leaving the application is
  // reported only when the page opened.
  openUrl_(settings_.adClickUrl, [this, alive](bool opened) {
    if (!alive.lock()) return;
    if (!opened) {
      rt::log::write(kTag, "the sample page did not open");
      return;
    }
    if (reports_.leaveApplication) reports_.leaveApplication();
  });
}

// ---- Banners ----

void StandInAdClient::showBanner(BannerKind kind, Side side) {
  const double screenW = 1280.0 * screenHeightPx_ / 768;
  switch (kind) {
    case BannerKind::Smart:
      bannerW_ = screenW;
      // Height steps by screen height: 400 gives 32, 720 gives 50 and 768 gives 90.
      bannerH_ = screenHeightPx_ <= 400 ? 32 : screenHeightPx_ <= 720 ? 50 : 90;
      break;
    case BannerKind::Leaderboard:
      bannerW_ = 728;
      bannerH_ = 90;
      break;
    case BannerKind::Standard:
      bannerW_ = 320;
      bannerH_ = 50;
      break;
  }
  // Removes the shown banner and cancels one still loading, so at most one exists at a time.
  destroyBanner();
  // Turns screen pixels into stage units. On a screen 1536 high the factor is 0.5, so a 728 by 90
  // banner becomes 364 by 45, placed at x = 458 and, at the bottom, y = 723.
  const double m = 768.0 / screenHeightPx_;
  auto b = makeBannerCard(bannerW_ * m, bannerH_ * m);
  b->x = (1280 - bannerW_ * m) / 2;
  b->y = side == Side::Top ? 0 : 768 - bannerH_ * m;
  std::weak_ptr<int> alive = alive_;
  bannerTimer_ = runtime().timers().delay(settings_.bannerLoadMs, [this, alive, b] {
    if (!alive.lock()) return;
    bannerTimer_ = 0;
    banner_ = b;
    bannerLoaded_ = true;
    layer_->show(banner_);
    // Reports the size in screen pixels, not the scaled size used for drawing.
    if (reports_.received) reports_.received(bannerW_, bannerH_, false);
  });
}

void StandInAdClient::refreshBanner() {
  if (bannerLoaded_ && reports_.received) reports_.received(bannerW_, bannerH_, false);
}

void StandInAdClient::setBannerVisibility(bool visible) {
  // A banner still waiting for its timer counts as not loaded, so this throws until the load has
  // finished.
  if (!bannerLoaded_ || !banner_) throw std::runtime_error("no banner loaded");
  banner_->visible = visible;
}

void StandInAdClient::destroyBanner() {
  clearTimer(bannerTimer_);
  if (banner_) layer_->hide(banner_.get());
  banner_ = nullptr;
  bannerLoaded_ = false;
}

}  // namespace sf::platform
