/*
 * Turns requests for interstitials and banners into calls on the native client, and the client's
 * reports into events and stage changes. An interstitial can be shown at once, after a loading
 * screen counted in frames, or after a wait on the timer. The application events switch showAds,
 * which holds requests back while the game is in the background. One timer slot serves both the
 * interstitial wait and the delayed removal of a banner, so stopTimer() runs before the slot is
 * filled again. Callbacks that may outlive the service check alive_ first.
 */
#include "ads/ad_service.hpp"

#include <cmath>

#include "runtime/core/animated_sprite.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/text/text_field.hpp"

namespace sf {
namespace {

constexpr const char* kTag = "[ads] ";

// Needs a live runtime; the destructor and stopTimer() may run during shutdown, so they test
// rt::Runtime::current() for null themselves.
rt::Runtime& runtime() { return *rt::Runtime::current(); }

// The rectangle is drawn from the shape's own origin and placed by x and y, so it can be moved
// without redrawing.
rt::ShapePtr filledRect(std::uint32_t rgb, double x, double y, double w, double h) {
  auto s = std::make_shared<rt::Shape>();
  s->graphics().beginFill(rgb);
  s->graphics().drawRect(0, 0, w, h);
  s->graphics().endFill();
  s->x = x;
  s->y = y;
  return s;
}

}  // namespace

// Static, so the count and the cap span service instances. With the cap at 5, loadInterstitialAd()
// refuses once five have been counted.
int AdService::interstialShowedUp = 0;
int AdService::interstialShowedUpMax = 5;
bool AdService::initialised_ = false;

AdService::AdService(rt::Stage& stage, std::shared_ptr<AdClient> client,
                     LoadingScreenFactory loading, AdServiceSettings settings)
    : _stage(stage),
      _stageWidth(stage.stageWidth()),
      _stageHeight(stage.stageHeight()),
      client_(std::move(client)),
      makeLoading_(std::move(loading)),
      settings_(std::move(settings)) {
  // Set even when the client is missing or unsupported, so isInit() tells only that a service was
  // constructed.
  initialised_ = true;
  adIsVisible = true;
  supported_ = client_ && client_->isSupported();
  if (!supported_) return;

  client_->init(settings_.androidBannerId, settings_.iosBannerId);
  AdClient::Reports reports;
  // The client is shared and may report after the service is gone. Destroying alive_ makes the
  // lock fail, and the report is then dropped before it touches this.
  std::weak_ptr<int> alive = alive_;
  auto guard = [alive](auto fn) {
    return [alive, fn](auto&&... args) {
      if (alive.lock()) fn(std::forward<decltype(args)>(args)...);
    };
  };
  reports.failedToReceive = guard([this](const std::string& r) { onFailedToReceive(r); });
  reports.received = guard([this](double w, double h, bool i) { onReceived(w, h, i); });
  reports.screenPresented = guard([this] { onPresented(); });
  reports.screenDismissed = guard([this] { onDismissed(); });
  reports.leaveApplication = guard([this] { onLeaveApplication(); });
  client_->setReports(std::move(reports));

  // Audience and test settings come before the preload, so the first request is made with them in
  // place. The reports are already installed too, so a failure of that request is heard.
  client_->setChildDirected(settings_.isChildDirected);
  if (settings_.testEnabled) client_->enableTestDevices();
  if (settings_.preloadInterstitial) loadInterstitialAd(false, 0, true);

  auto& app = runtime().app();
  app.addEventListener(rt::Event::DEACTIVATE, this, &AdService::onDeactivate);
  app.addEventListener(rt::Event::EXITING, this, &AdService::onExiting);
  app.addEventListener(rt::Event::ACTIVATE, this, &AdService::onActivate);
}

AdService::~AdService() {
  // The runtime may already be gone at shutdown; its listeners and frame callback need removing
  // only while it exists.
  if (auto* r = rt::Runtime::current()) {
    r->app().removeEventListener(rt::Event::DEACTIVATE, this, &AdService::onDeactivate);
    r->app().removeEventListener(rt::Event::EXITING, this, &AdService::onExiting);
    r->app().removeEventListener(rt::Event::ACTIVATE, this, &AdService::onActivate);
    r->frames().remove(this, &AdService::loadingFrame);
  }
  stopTimer();
  // Empty reports replace the ones that captured this, since the client can live on with another
  // owner.
  if (client_) client_->setReports({});
}

void AdService::send(const char* type) {
  rt::Event e(type);
  dispatchEvent(e);
}

void AdService::failLater() {
  std::weak_ptr<int> alive = alive_;
  // The zero delay lets the calling function return first, so a listener added right after the
  // request still hears the event.
  runtime().timers().delay(0, [this, alive] {
    if (alive.lock()) send(FAILED_LOAD);
  });
}

// ---- The timer slot ----

void AdService::stopTimer() {
  // All three handlers are removed because the slot does not record which job the timer was doing.
  // After this the slot is empty, and no late tick reaches the service.
  if (!timer) return;
  timer->removeEventListener(rt::TimerEvent::TIMER, this,
                             &AdService::timerHandlerEndShowInterstitial);
  timer->removeEventListener(rt::TimerEvent::TIMER_COMPLETE, this,
                             &AdService::timerHandlerEndShowInterstitialStopped);
  timer->removeEventListener(rt::TimerEvent::TIMER_COMPLETE, this,
                             &AdService::timerHandlerEndDestroyBanner);
  timer->stop();
  // The old timer may be the one dispatching right now: it goes once its dispatch is over.
  std::shared_ptr<rt::Timer> old(timer.release());
  // The empty callback exists to hold the last reference until the next tick. Without a runtime
  // the timer is freed when this function returns.
  if (auto* r = rt::Runtime::current()) r->timers().delay(0, [old] {});
}

// ---- Interstitials ----

bool AdService::isInterstitialReady() const {
  if (!showAds || !supported_) return false;
  return client_->isInterstitialReady();
}

bool AdService::showGate() const {
  // The comparison is strict: after an activation at 10000 ms, a show at 17000 is refused and one
  // at 17001 passes. timerLastActivate starts at 0, so the first seven seconds of the runtime
  // clock are quiet as well.
  return isInterstitialReady() && runtime().nowMs() - timerLastActivate > ACTIVATE_TIME_DELAY;
}

void AdService::show() {
  try {
    client_->showPendingInterstitial();
    // Reached only when the client did not throw, so a refused show does not use up the cap.
    interstialShowedUp += 1;
  } catch (const std::exception& e) {
    rt::log::write(kTag, std::string("show refused: ") + e.what());
    send(FAILED_LOAD);
  }
}

void AdService::showInterstitialAd(bool displayLoadMc) {
  // No event is sent here, so a caller that waits for an answer must ask isSupported() first.
  if (!supported_) return;
  if (!showAds) {
    rt::log::write(kTag, "interstitial asked while ads are held back");
    return failLater();
  }
  // Without a loading screen the gate decides at once: the ad is shown or FAILED_LOAD goes out
  // before this call returns.
  if (!displayLoadMc) {
    if (showGate())
      show();
    else
      send(FAILED_LOAD);
    return;
  }
  if (loadingMc) removeFromStage(loadingMc, "old loading screen");
  loadingMc = makeLoading_ ? makeLoading_() : nullptr;
  // An empty sprite stands in when there is no art, because loadingFrame() counts only while
  // loadingMc is on the stage.
  if (!loadingMc) loadingMc = std::make_shared<rt::Sprite>();
  loadingMc->x = 0;
  loadingMc->y = 0;
  // An empty screen has no extent to stretch, so only one with a real size is fitted to the stage.
  if (loadingMc->width() > 0 && loadingMc->height() > 0) {
    loadingMc->setWidth(_stageWidth);
    loadingMc->setHeight(_stageHeight);
  }
  loadingMc->name = LOADING_NAME;
  _stage.addChild(loadingMc);
  client_->prepareInterstitial();  // it follows the loading screen
  _frameLoaded = 0;
  _percentage = 0;
  runtime().frames().add(this, &AdService::loadingFrame);
}

void AdService::loadingFrame() {
  try {
    // A loading screen taken away by other code, such as onFailedToReceive(), ends the countdown
    // here without a second FAILED_LOAD.
    if (!loadingMc || loadingMc->parent() != &_stage) {
      runtime().frames().remove(this, &AdService::loadingFrame);
      return;
    }
    // Three seconds' worth of frames: at 60 frames per second, 180. Frames in the background are
    // not counted, so the countdown pauses there.
    const double total = _stage.frameRate * 3;
    if (!deactivateMode) _frameLoaded += 1;
    _percentage = _frameLoaded / total;
    if (auto bar = loadingMc->find("progress_bar.bar")) bar->scaleX = std::min(1.0, _percentage);
    // With a total of 180, frame 179 gives 99 and the wait goes on; frame 180 gives 100 and ends
    // it.
    if (std::floor(_percentage * 100) < 100) return;
    runtime().frames().remove(this, &AdService::loadingFrame);
    // On success the loading screen stays up; onDismissed() fades it after the ad.
    if (showGate()) return show();
    send(FAILED_LOAD);
    send(TIMER_ENDED);
    // Tested again because a listener of the two events above may have removed or replaced the
    // loading screen.
    if (loadingMc && loadingMc->parent() == &_stage) {
      std::weak_ptr<int> alive = alive_;
      runtime().tweens().to(loadingMc, 2.0, {{"alpha", 0}}, {0.5, rt::Ease::Default, [this, alive] {
                                                               if (alive.lock()) closeMcLoading();
                                                             }});
    }
  } catch (const std::exception& e) {
    rt::log::write(kTag, std::string("loading screen: ") + e.what());
  }
}

// Works in three modes. autoDisplay lets the client show the ad as soon as it loads and wins over
// preload; preload only fetches; with neither, a timer polls until an ad is ready or the time runs
// out.
void AdService::loadInterstitialAd(bool autoDisplay, int maxDelaySecond, bool preload) {
  if (!supported_) return;
  if (!showAds) {
    if (autoDisplay || !preload) failLater();  // a waiting caller gets its answer
    return;
  }
  // The cap applies to preloads as well, and they too are answered with FAILED_LOAD.
  if (interstialShowedUp >= interstialShowedUpMax) {
    send(FAILED_LOAD);
    return;
  }
  const std::string& android = settings_.androidInterstitialId;
  const std::string& ios = settings_.iosInterstitialId;
  if (autoDisplay) {
    try {
      client_->loadInterstitial(android, true, ios);
      // Counted at the request, because the client shows this ad by itself and show() is never
      // reached.
      interstialShowedUp += 1;
    } catch (const std::exception& e) {
      rt::log::write(kTag, std::string("load refused: ") + e.what());
      send(FAILED_LOAD);
    }
    return;
  }
  if (preload) {
    try {
      client_->loadInterstitial(android, false, ios);
    } catch (const std::exception& e) {
      rt::log::write(kTag, std::string("preload refused: ") + e.what());
      send(FAILED_LOAD);
    }
    return;
  }
  stopTimer();
  if (isInterstitialReady()) {
    // An ad that is already loaded is shown after a single tick, three seconds from now.
    timer = std::make_unique<rt::Timer>(3000, 1);
  } else {
    try {
      client_->loadInterstitial(android, false, ios);
    } catch (const std::exception& e) {
      rt::log::write(kTag, std::string("load refused: ") + e.what());
      send(FAILED_LOAD);
      return;
    }
    // One poll per second: a maxDelaySecond of 5 gives up to five polls before TIMER_COMPLETE
    // reports the failure.
    timer = std::make_unique<rt::Timer>(1000, maxDelaySecond);
  }
  timer->addEventListener(rt::TimerEvent::TIMER, this, &AdService::timerHandlerEndShowInterstitial);
  timer->addEventListener(rt::TimerEvent::TIMER_COMPLETE, this,
                          &AdService::timerHandlerEndShowInterstitialStopped);
  timer->start();
}

void AdService::timerHandlerEndShowInterstitial(rt::Event&) {
  if (!timer) return;
  if (client_->isInterstitialReady() && showAds) {
    // Stopping first also removes the TIMER_COMPLETE handler, so an ad found on the last tick is
    // not followed by a FAILED_LOAD from the timer. The show still passes through showGate() and
    // can be refused there.
    stopTimer();
    showInterstitialAd(false);
  } else if (!showAds && deactivateMode && timer->repeatCount > 0) {
    // Never runs out in the background: one more tick for this one.
    timer->repeatCount += 1;
    // The last tick may find the timer already stopped; raising repeatCount alone would not set it
    // going again.
    if (!timer->running()) timer->start();
  }
}

void AdService::timerHandlerEndShowInterstitialStopped(rt::Event&) {
  if (timer && timer->running()) return;  // extended by its last tick
  send(FAILED_LOAD);
  send(TIMER_ENDED);
}

// ---- The client's reports ----

void AdService::onPresented() {
  send(SCREEN_PRESENTED);
  if (_transitionRec && _transitionRec->parent()) {
    _stage.bringToFront(_transitionRec.get());  // one cover, however often this comes
  } else {
    // The cover is added last, so it lies above a loading screen that is still up. That screen
    // stays on the stage, and onDismissed() uses its presence to choose the order of the fades.
    _transitionRec = filledRect(0x000000, 0, 0, _stage.stageWidth(), _stage.stageHeight());
    _transitionRec->name = "adCover";
    _stage.addChild(_transitionRec);
  }
  if (loadingMc && loadingMc->parent() == &_stage) {
    for (auto& c : loadingMc->children()) {
      // Its texts and bar go (the bar by name: in this game's art it is a plain sprite).
      if (dynamic_cast<rt::TextField*>(c.get()) || dynamic_cast<rt::AnimatedSprite*>(c.get()) ||
          c->name == "progress_bar")
        c->visible = false;
    }
  }
}

void AdService::onDismissed() {
  send(SCREEN_DISMISSED);
  if (settings_.preloadInterstitial) {
    // The app may still count as deactivated when the ad closes; with showAds false the preload
    // would return without loading anything.
    showAds = true;
    loadInterstitialAd(false, 0, true);
  }
  auto& tweens = runtime().tweens();
  std::weak_ptr<int> alive = alive_;
  // With a loading screen up, it fades first and closeMcLoading() then fades the cover; otherwise
  // the cover fades directly.
  if (loadingMc && loadingMc->parent() == &_stage) {
    tweens.to(loadingMc, 0.5, {{"alpha", 0}}, {0, rt::Ease::Default, [this, alive] {
                                                 if (alive.lock()) closeMcLoading();
                                               }});
  } else if (_transitionRec && _transitionRec->parent()) {
    // The local copy keeps this shape alive through the fade, and the comparison at the end leaves
    // a newer cover in _transitionRec untouched.
    auto cover = _transitionRec;
    tweens.to(cover, 1.5, {{"alpha", 0}}, {0.5, rt::Ease::Default, [this, alive, cover] {
                                             if (!alive.lock()) return;
                                             removeFromStage(cover, "cover");
                                             if (_transitionRec == cover) _transitionRec = nullptr;
                                           }});
  }
}

void AdService::onLeaveApplication() {
  send(LEAVE_APPLICATION);
  if (settings_.preloadInterstitial) loadInterstitialAd(false, 0, true);
}

void AdService::onFailedToReceive(const std::string& reason) {
  rt::log::write(kTag, "no ad: " + reason);
  send(FAILED_LOAD);
  // Removed without a fade. Clearing loadingMc also makes loadingFrame() unhook itself on its next
  // call.
  if (loadingMc && loadingMc->parent() == &_stage) {
    _stage.removeChild(loadingMc.get());
    loadingMc = nullptr;
  }
}

// The cover only starts its fade here, while the loading screen beneath it goes at once. After a
// countdown that ended without an ad there may be no cover, which is just logged.
void AdService::closeMcLoading() {
  if (_transitionRec) {
    auto cover = _transitionRec;
    std::weak_ptr<int> alive = alive_;
    runtime().tweens().to(cover, 1.5, {{"alpha", 0}}, {0, rt::Ease::Default, [this, alive, cover] {
                                                         if (!alive.lock()) return;
                                                         removeFromStage(cover, "cover");
                                                         if (_transitionRec == cover)
                                                           _transitionRec = nullptr;
                                                       }});
  } else {
    rt::log::write(kTag, "no cover to take away");
  }
  if (loadingMc && loadingMc->parent() == &_stage) _stage.removeChild(loadingMc.get());
  loadingMc = nullptr;
}

void AdService::removeFromStage(const rt::DisplayObjectPtr& obj, const char* what) {
  if (obj && obj->parent() == &_stage)
    _stage.removeChild(obj.get());
  else
    rt::log::write(kTag, std::string(what) + " is not on the stage");
}

// ---- Application events ----

void AdService::onDeactivate(rt::Event&) {
  // showAds blocks new requests, while deactivateMode pauses the loading countdown and lets a
  // waiting timer extend itself.
  showAds = false;
  deactivateMode = true;
}

void AdService::onExiting(rt::Event&) { showAds = false; }

void AdService::onActivate(rt::Event&) {
  // Starts the quiet period that showGate() measures.
  timerLastActivate = runtime().nowMs();
  showAds = true;
  deactivateMode = false;
  if (timer && timer->running()) {
    stopTimer();
    send(FAILED_LOAD);
    send(TIMER_ENDED);
  }
}

// ---- Banners ----

void AdService::showAdTopCenter(bool smart, int delay, const std::string& bannerType) {
  placeBanner(AdClient::Side::Top, smart, delay, bannerType);
}

void AdService::showAdBottomCenter(bool smart, int delay, const std::string& bannerType) {
  placeBanner(AdClient::Side::Bottom, smart, delay, bannerType);
}

void AdService::placeBanner(AdClient::Side side, bool smart, int delay,
                            const std::string& bannerType) {
  if (!supported_ || !showAds) return;
  // Values below 100 are taken as seconds and the rest as milliseconds: 30 becomes 30000, while
  // 5000 stays 5000. Zero leaves the banner up with no timed removal.
  int d = delay < 100 ? delay * 1000 : delay;
  if (d > 0) timerHandlerEndDestroyBannerStart(d);
  _bannerPosition = side == AdClient::Side::Top ? "top" : "bottom";
  // No band is drawn until onReceived() brings the height of this banner.
  bannerReceived_ = false;
  try {
    if (smart)
      client_->showBanner(AdClient::BannerKind::Smart, side);
    else if (bannerType == "LEADERBOARD")
      client_->showBanner(AdClient::BannerKind::Leaderboard, side);
    else if (bannerType == "BANNER")
      client_->showBanner(AdClient::BannerKind::Standard, side);
  } catch (const std::exception& e) {
    rt::log::write(kTag, std::string("banner refused: ") + e.what());
  }
}

void AdService::timerHandlerEndDestroyBannerStart(int d) {
  // From one second up the removal is timed; anything shorter removes the current banner
  // immediately.
  if (d > 999) {
    stopTimer();
    timer = std::make_unique<rt::Timer>(d, 1);
    timer->addEventListener(rt::TimerEvent::TIMER_COMPLETE, this,
                            &AdService::timerHandlerEndDestroyBanner);
    timer->start();
  } else {
    destroyAd();
  }
}

void AdService::timerHandlerEndDestroyBanner(rt::Event&) {
  // Goes out before the DESTROY_BANNER that destroyAd() sends.
  send(TIMER_ENDED);
  destroyAd();
}

void AdService::onReceived(double, double adHeight, bool interstitial) {
  if (interstitial) return;
  // A band only behind a banner that was placed and is still wanted.
  if (_bannerPosition.empty()) return;
  bannerReceived_ = true;
  // A refreshed banner can report again. The old shapes must leave the stage before the members
  // are overwritten, or nothing would point to them any more.
  removeBanding();
  // Stage units per device pixel, with the divisor held at 1 or more. For a stage height of 768 on
  // a 1536-pixel screen m is 0.5, so a 100-pixel banner gives B = 58 and S = 4. At the bottom the
  // band then starts at 710 and the stripe at 706.
  const double m = _stageHeight / std::max(1, settings_.screenHeightPx);
  const double B = (adHeight + SUB_BANNER_SPACE) * m;
  const double S = _additionalHeight * m;
  if (_bannerPosition == "top") {
    _subBanner = filledRect(_subBannerColor, 0, 0, _stageWidth, B);
    _secondBanner = filledRect(_additionalColor, 0, B, _stageWidth, S);
  } else {
    _subBanner = filledRect(_subBannerColor, 0, _stageHeight - B, _stageWidth, B);
    _secondBanner = filledRect(_additionalColor, 0, _stageHeight - B - S, _stageWidth, S);
  }
  _subBanner->name = "adBannerBand";
  _secondBanner->name = "adBannerStripe";
  // While banners are hidden the shapes are only built; setVisibility() or toggleAdVisibility()
  // puts them on the stage later.
  if (adIsVisible) addBanding();
}

void AdService::removeBanding() {
  for (auto& s : {_subBanner, _secondBanner})
    if (s && s->parent() == &_stage) _stage.removeChild(s.get());
}

void AdService::addBanding() {
  // destroyAd() leaves the shapes in their members, so the position and this flag, not the
  // pointers, tell whether a band belongs on the stage.
  if (_bannerPosition.empty() || !bannerReceived_) return;
  for (auto& s : {_subBanner, _secondBanner})
    if (s) _stage.addChild(s);
}

void AdService::setVisibility(bool v) {
  if (!supported_) return;
  if (v)
    addBanding();
  else
    removeBanding();
  try {
    client_->setBannerVisibility(v);
    // Recorded only once the client has accepted the change; it throws while no banner is loaded,
    // and the band is then taken down.
    adIsVisible = v;
  } catch (const std::exception& e) {
    removeBanding();
  }
}

void AdService::toggleAdVisibility() {
  if (!supported_) return;
  const bool old = adIsVisible;
  adIsVisible = !adIsVisible;
  if (adIsVisible)
    addBanding();
  else
    removeBanding();
  try {
    client_->setBannerVisibility(adIsVisible);
  } catch (const std::exception&) {
    // A refusal restores the earlier value, so the next toggle starts from the state before this
    // one.
    adIsVisible = old;
    removeBanding();
  }
}

void AdService::refreshAd() {
  if (!supported_) return;
  try {
    client_->refreshBanner();
  } catch (const std::exception& e) {
    rt::log::write(kTag, std::string("refresh refused: ") + e.what());
  }
}

void AdService::destroyAd() {
  if (!supported_) return;
  try {
    client_->destroyBanner();
  } catch (const std::exception& e) {
    rt::log::write(kTag, std::string("destroy refused: ") + e.what());
  }
  // Runs even if the client threw, so the service forgets the banner either way. The empty
  // position makes onReceived() ignore a size that arrives late.
  _bannerPosition.clear();
  bannerReceived_ = false;
  removeBanding();
  send(DESTROY_BANNER);
}

}  // namespace sf
