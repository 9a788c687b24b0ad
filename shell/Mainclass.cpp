/*
 * Runs the shell as scripts on the frames of one clip: a timed loading bar, the title, the recipe
 * choice and the game pages. Frame 1 sets up the services and holds the playhead until both its
 * timer and its bar are done; the play button leads, through an interstitial where ads are
 * supported, to the recipe choice, which sets lev and jumps to a game page. Ad and publisher
 * callbacks run beside this and share the sound and two flags, preloaderActive and
 * adNetworkInterstitial, which the leave dialog reads through pointers before it opens its resume
 * panel.
 */
#include "shell/Mainclass.hpp"

#include <cmath>
#include <random>

#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"
#include "shell/LeaveUi.hpp"
#include "shell/outside_page.hpp"
#include "shell/prepare_art.hpp"
#include "shell/text_util.hpp"

namespace sf {
namespace {
constexpr const char* kTag = "[shell] ";
}  // namespace

Mainclass::Mainclass(const rt::art::Library& art, const kit::LevelRegistry& levels,
                     ShellServices services, rt::SoundLibrary& sounds)
    : rt::art::Clip(art, SYMBOL), services_(std::move(services)), levels_(levels), sounds_(sounds) {
  addFrameScript(1, [this] { frame1(); });
  addFrameScript(2, [this] { frame2(); });
  addFrameScript(3, [this] { frame3(); });
  addFrameScript(4, [this] { gamePage(false); });
  // Frames 5 and 16 only redirect: a playhead that runs on past frame 4 is sent to gamepage2, and
  // one that runs on past frame 15 to gamepage1.
  addFrameScript(5, [this] {
    stop();
    gotoAndStop("gamepage2");
  });
  addFrameScript(15, [this] { gamePage(true); });
  addFrameScript(16, [this] {
    stop();
    gotoAndStop("gamepage1");
  });
}

Mainclass::~Mainclass() {
  // The frame callbacks and the interval hold this object's address, so they have to go before it
  // does. The runtime itself may be gone first at shutdown.
  if (auto* r = rt::Runtime::current()) {
    r->frames().remove(this, &Mainclass::progressing);
    r->frames().remove(this, &Mainclass::initC);
    r->timers().clear(intervalWaitLoadGame);
  }
  // The dialog stays on the stage by itself; it must not outlive the host it calls.
  if (auto ui = std::dynamic_pointer_cast<rt::DisplayObject>(leaveui); ui && ui->parent())
    ui->parent()->removeChild(ui.get());
}

// The search starts at the object itself and climbs its parents; the result is null for an object
// outside any Mainclass, such as one not yet added.
Mainclass* Mainclass::of(const rt::DisplayObject& obj) {
  for (const rt::DisplayObject* p = &obj; p; p = p->parent())
    if (auto* m = dynamic_cast<const Mainclass*>(p)) return const_cast<Mainclass*>(m);
  return nullptr;
}

rt::AnimatedSpritePtr Mainclass::dis_screen() const {
  return child<rt::AnimatedSprite>("dis_screen");
}
rt::SpritePtr Mainclass::cont_mc() const { return child<rt::Sprite>("cont_mc"); }
rt::DisplayObjectPtr Mainclass::more_btn() const { return getChildByName("more_btn"); }
rt::AnimatedSpritePtr Mainclass::toggle(const char* name) const {
  return child<rt::AnimatedSprite>(name);
}

void Mainclass::place(const char* name, double px, double py) {
  if (auto o = getChildByName(name)) {
    o->x = px;
    o->y = py;
  }
}

// The two pointers and the lambdas refer to this object, so the dialog sees flag changes at once,
// but the host is valid only as long as this object lives.
LeaveUiHost Mainclass::leaveUiHost() {
  LeaveUiHost h;
  h.adService = [this] { return adService.get(); };
  h.adNetworkInterstitial = &adNetworkInterstitial;
  h.preloaderActive = &preloaderActive;
  h.activateSound = [this](bool on) { activateSound(on); };
  h.banner = services_.promoBanner;
  h.pressSound = [this] { pressSound(); };
  return h;
}

// ---- Frame 1: start-up and the loading bar ----

void Mainclass::frame1() {
  auto* r = rt::Runtime::current();
  // This frame can be entered more than once. The string table, the services, the rating prompt
  // and the dialog are kept from the first visit, while the flags, the bar and the timer start
  // afresh.
  if (!LOC && services_.makeStringTable) {
    LOC = services_.makeStringTable();
    if (LOC) locTx = LOC->locTextFunction();
  }
  if (!adService) {
    if (services_.makeAdService) adService = services_.makeAdService(r->stage());
  } else if (adService->isSupported()) {
    // On a later visit the service stays and just its current ad is dropped.
    adService->destroyAd();
  }
  startPublisher();
  if (adService && adService->isSupported() && !ratePrompt && services_.makeRatePrompt) {
    countPlay = 0;
    bool android = services_.manufacturer.find("Android") != std::string::npos;
    ratePrompt = services_.makeRatePrompt(android);
  }
  adNetworkMuteSound = false;
  adNetworkInterstitial = false;
  startAdNetwork();

  r->stage().align = rt::StageAlign::TopLeft;
  r->stage().scaleMode = rt::StageScaleMode::ExactFit;
  r->stage().displayState = rt::DisplayState::FullScreenInteractive;
  if (auto* p = services_.privacy ? services_.privacy() : nullptr) p->hide();

  stop();
  r->frames().add(this, &Mainclass::progressing);
  totalFrameToLoad = frameLoaded = percentage = 0;
  delaycount = 5;
  auto bar = child<rt::DisplayObjectContainer>("bar_content");
  if (bar) {
    setText(bar->find("Loader_txt").get(), "");
    if (auto b = bar->find("loadbar.bar")) b->scaleX = 0;
  }
  // The timer sets this to 1 when it completes, and doLoadGame does not move on before that. While
  // preloaderActive is up, a trip to the background opens no resume panel.
  interstitialSkip = 0;
  preloaderActive = true;

  // The timer measures delaycount in real seconds, whereas the bar counts frames, so either can
  // finish first.
  timerPreloader = std::make_unique<rt::Timer>(delaycount * 1000.0, 1);
  timerPreloader->addEventListener(rt::TimerEvent::TIMER_COMPLETE, this,
                                   &Mainclass::startGamePreloader);
  timerPreloader->start();

  if (!leaveui) {
    if (services_.makeLeaveUi)
      leaveui = services_.makeLeaveUi(r->stage(), *this);
    else
      leaveui = std::make_shared<LeaveUi>(library(), r->stage(), leaveUiHost());
  }

  if (bar && locTx) {
    if (auto f = bar->find("loading")) locTx(*f, "IDS_TR_LOADING", 1, true, "caseUp");
    if (auto f = bar->find("wait")) locTx(*f, "IDS_TR_PLEASE_WAIT", 1, true, "caseNo");
  }
  prepareArt(library(), 300, "ShellTitleBg");
  prepareArt(library(), 400, "ShellPlayButton", 640, 420);
  prepareArt(library(), 500, "Loading");  // before an interstitial
}

void Mainclass::progressing() {
  try {
    auto* r = rt::Runtime::current();
    // At 60 frames a second and a delaycount of 5 the bar needs 300 calls; call 150 gives 0.5 and
    // shows 50%. The total is worked out on each call, so a changed frame rate moves the bar too.
    totalFrameToLoad = r->stage().frameRate * delaycount;
    frameLoaded += 1;
    percentage = frameLoaded / totalFrameToLoad;
    int shown = static_cast<int>(std::floor(percentage * 100));
    if (auto bar = child<rt::DisplayObjectContainer>("bar_content")) {
      setText(bar->find("Loader_txt").get(), std::to_string(shown) + "%");
      if (auto b = bar->find("loadbar.bar")) b->scaleX = percentage;
    }
    if (shown >= 100) {
      // Removing the callback here makes sure that just one waiting interval is started.
      r->frames().remove(this, &Mainclass::progressing);
      // The interval asks again every second: a bar that fills before the timer ends waits for the
      // first tick after it.
      intervalWaitLoadGame = r->timers().interval(1000, [this] { doLoadGame(); });
    }
  } catch (const std::exception& e) {
    rt::log::write(kTag, std::string("loading bar: ") + e.what());
  }
}

void Mainclass::startGamePreloader(rt::Event&) {
  preloaderActive = false;
  interstitialSkip = 1;
}

void Mainclass::doLoadGame() {
  if (interstitialSkip != 1) return;
  preloaderActive = false;
  // Without this the interval would go on calling play() on whatever frame the clip had reached.
  rt::Runtime::current()->timers().clear(intervalWaitLoadGame);
  intervalWaitLoadGame = 0;
  play();
}

// ---- Frame 2: the title ----

void Mainclass::frame2() {
  for (const char* shown : {"ShellTitleBg", "ShellPlayButton"}) preparedArtShown(shown);
  rateCheck();
  countPlay += 1;
  if (auto* p = services_.privacy ? services_.privacy() : nullptr) p->EUzone(*this, 50);
  stop();
  // initC wires the buttons from the frame callbacks and removes itself on its first run, so it
  // runs once per visit to the title.
  rt::Runtime::current()->frames().add(this, &Mainclass::initC);
  place("mute_mc", 1211, 66);
  showSoundState();
  if (auto more = more_btn())
    more->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &Mainclass::btnLinkPress);
  prepareArt(library(), 300, "Loading");  // the interstitial after play, first
  prepareArt(library(), 400, "ShellRecipeBg");
  prepareArt(library(), 500, "ShellRecipeButtonCremolo", 340, 410, -3);
  prepareArt(library(), 600, "ShellRecipeButtonGlazo", 940, 410, 3);
}

void Mainclass::initC() {
  rt::Runtime::current()->frames().remove(this, &Mainclass::initC);
  if (auto play = getChildByName("play_btn")) {
    play->buttonMode = true;
    play->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &Mainclass::playfun);
  }
  // Music starts only with the toggle on its first frame and mcv unset, so coming back to the
  // title with mcv set starts nothing over it.
  if (auto mute = toggle("mute_mc"); mute && mute->currentFrame() == 1 && !mcv) startMusic();
  wireToggle("mute_mc", &Mainclass::mutefun2);
}

void Mainclass::playfun(rt::MouseEvent&) {
  pressSound();
  if (auto* p = services_.privacy ? services_.privacy() : nullptr) p->hideBar();
  if (adService && adService->isSupported()) {
    activateSound(false);
    preloaderActive = true;
    // Both outcomes lead to playHd, so a failed ad still lets the player go on. They are attached
    // before the request, in case the answer comes at once.
    adService->addEventListener(AdServiceApi::SCREEN_DISMISSED, this, &Mainclass::playHd);
    adService->addEventListener(AdServiceApi::FAILED_LOAD, this, &Mainclass::playHd);
    adService->showInterstitialAd(true);
  } else {
    // Without ads nothing will be dispatched, so playHd is called directly with a placeholder
    // event.
    rt::Event none("none");
    playHd(none);
  }
}

void Mainclass::playHd(rt::Event&) {
  // The listener's presence tells that an ad was asked for. In the direct call there is none, so
  // the sound and preloaderActive stay as they were. Removing both listeners also stops a second
  // outcome from jumping to the recipe choice again.
  if (adService && adService->isSupported() &&
      adService->hasListener(AdServiceApi::SCREEN_DISMISSED, this, &Mainclass::playHd)) {
    preloaderActive = false;
    adService->removeEventListener(AdServiceApi::SCREEN_DISMISSED, this, &Mainclass::playHd);
    adService->removeEventListener(AdServiceApi::FAILED_LOAD, this, &Mainclass::playHd);
    activateSound(true);
  }
  gotoAndStop("levelslect");
}

// ---- Frame 3: the recipe choice ----

void Mainclass::frame3() {
  for (const char* shown :
       {"Loading", "ShellRecipeBg", "ShellRecipeButtonCremolo", "ShellRecipeButtonGlazo"})
    preparedArtShown(shown);
  stop();
  // The buttons are looked up when the delayed callback runs, after this script has returned,
  // rather than while the frame is being entered.
  rt::Runtime::current()->timers().delay(0, [this] {
    if (auto b = getChildByName("play_btn1")) {
      b->buttonMode = true;
      b->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &Mainclass::recipe1);
    }
    if (auto b = getChildByName("play_btn2")) {
      b->buttonMode = true;
      b->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &Mainclass::recipe2);
    }
  });
  wireToggle("mute_mc", &Mainclass::mutefun2);
  showSoundState();
  prepareArt(library(), 200, "ShellGamePageBg");
  prepareArt(library(), 300, "ShellCurtain", 662, 354);  // where it comes down
  // Either recipe starts at its first level.
  prepareArt(library(), 400, "Cremolo.level1");
  prepareArt(library(), 500, "Glazo.level1");
}

void Mainclass::recipe1(rt::MouseEvent&) {
  pressSound();
  // Set before the jump, because the page's script may run as part of it and needs the new level.
  lev = 1;
  gotoAndStop("gamepage1");
}

void Mainclass::recipe2(rt::MouseEvent&) {
  pressSound();
  lev = 1;
  gotoAndStop("gamepage2");
}

void Mainclass::goStartPage() {
  if (auto more = more_btn()) more->visible = true;
  lev = 1;
  gotoAndStop(STARTPAGE);
}

// Both ends are included: for 1 to 6 the draw lies in [0, 6), its floor is 0 to 5, and adding low
// gives 1 to 6. The generator is seeded once and shared by all callers.
int Mainclass::randomNumber(int low, int high) {
  static std::mt19937 gen{std::random_device{}()};
  std::uniform_real_distribution<double> u(0.0, 1.0);
  return static_cast<int>(std::floor(u(gen) * (1 + high - low))) + low;
}

// ---- The publisher, the rating prompt and the interstitial network ----

void Mainclass::btnLinkHandler(rt::Event* e) {
  // The event may be null, for callers that act without a press.
  if (e) e->stopImmediatePropagation();
  auto* pub = services_.publisher ? services_.publisher() : nullptr;
  if (!pub) return;
  // Hidden first, as the screen comes up; shown again when nothing opened, since then no
  // dismissal will come to ask for it.
  if (adService) adService->setVisibility(false);
  if (!pub->showMoreGamesApp(*this) && adService) adService->setVisibility(true);
}

void Mainclass::showAdNetworkNow() {
  if (!(adService && adService->isSupported())) return;
  adService->setVisibility(false);
  // A flag left up with nothing shown would swallow the player's next trip to the background.
  adNetworkInterstitial = true;
  // adNetwork is set by the "initialized" handler, so a call before that shows nothing and takes
  // the flag straight back.
  if (!(adNetwork && adNetwork->showInterstitial())) adNetworkInterstitial = false;
}

void Mainclass::startPublisher() {
  auto* pub = services_.publisher ? services_.publisher() : nullptr;
  if (!pub) return;
  pub->init(services_.publisherKey);
  auto& d = pub->dispatcher();
  d.addEventListener(PublisherApi::MOREAPPS_CLICKED, this, &Mainclass::lumaroOut, false, 10);
  d.addEventListener(PublisherApi::MOREAPPS_DISMISSED, this, &Mainclass::lumaroMoreAppsDismissed,
                     false, 10);
  d.addEventListener(PublisherApi::BANNER_CLICKED, this, &Mainclass::lumaroOut, false, 10);
  LumaroOutClick = false;
}

void Mainclass::lumaroOut(rt::Event&) {
  // A click whose page was refused took the player nowhere: the sound and flags stay.
  if (outsidePageRefusedThisTick()) return;
  // The click takes the player out of the game. Raising adNetworkInterstitial makes the dialog
  // treat the coming deactivation as expected, so no resume panel opens, and the ACTIVATE listener
  // turns the sound on again at the return.
  LumaroOutClick = true;
  activateSound(false);
  adNetworkInterstitial = true;
  rt::Runtime::current()->app().addEventListener(rt::Event::ACTIVATE, this,
                                                 &Mainclass::lumaroOnActivate);
}

void Mainclass::lumaroOnActivate(rt::Event&) {
  rt::Runtime::current()->app().removeEventListener(rt::Event::ACTIVATE, this,
                                                    &Mainclass::lumaroOnActivate);
  // If the dismissal came before the return, it has already restored the sound and cleared the
  // mark, and only the listener was left to remove.
  if (!LumaroOutClick) return;
  // With the resume panel up, the sound waits for the player's tap, which turns it on itself.
  if (!(leaveui && leaveui->resumeOn())) activateSound(true);
  LumaroOutClick = false;
}

void Mainclass::lumaroMoreAppsDismissed(rt::Event&) {
  if (LumaroOutClick) {
    activateSound(true);
    LumaroOutClick = false;
  }
  // Undoes the hiding done by btnLinkHandler when it opened the screen.
  if (adService) adService->setVisibility(true);
}

bool Mainclass::rateDue() {
  return adService && adService->isSupported() && ratePrompt &&
         ratePrompt->areRatingConditionsMet() && !ratePrompt->didRateCurrentVersion();
}

void Mainclass::rateCheck() {
  if (!(adService && adService->isSupported() && ratePrompt)) return;
  // The conditions are tested before the counter goes up, so this visit counts from the next check
  // on.
  if (rateDue()) ratePrompt->showRatingDialog();
  ratePrompt->incrementEventCounter();
}

// adNetworkHandle exists as soon as the network object is made, whereas adNetwork stays null until
// the network reports itself ready. On a platform that is neither Android nor iOS nothing is
// started and no handlers are attached.
void Mainclass::startAdNetwork() {
  if (!adNetworkHandle && services_.makeAdNetwork) adNetworkHandle = services_.makeAdNetwork();
  if (!adNetworkHandle) return;
  auto& stage = rt::Runtime::current()->stage();
  if (adNetworkHandle->isAndroid()) {
    adNetworkHandle->start(stage, services_.adNetworkAppId, services_.adNetworkSignature);
  } else if (adNetworkHandle->isIOS()) {
    adNetworkHandle->start(stage, "IOS_APP_ID", "IOS_APP_SIGNATURE");
  } else {
    return;
  }
  initAdNetworkListeners();
}

void Mainclass::initAdNetworkListeners() {
  AdNetworkApi* net = adNetworkHandle.get();
  net->on("initialized", [this, net] {
    adNetwork = net;
    net->cacheInterstitial();
    net->setAutoCache(true);
    // adNetworkMuteSound marks a silence that a network click caused, so closing a screen without
    // a click leaves the sound as it was. After a click the close and the return to the game both
    // try to restore it; the first one does, and the second finds the mark cleared.
    auto soundBack = [this] {
      if (adNetworkMuteSound) {
        activateSound(true);
        adNetworkMuteSound = false;
      }
    };
    auto clearFlag = [this] { adNetworkInterstitial = false; };
    auto silence = [this] {
      activateSound(false);
      adNetworkMuteSound = true;
    };
    // A dismissal clears just the flag; the sound comes back with the close or with the return to
    // the game.
    net->on("interstitialDismissed", clearFlag);
    net->on("interstitialClosed", [clearFlag, soundBack] {
      clearFlag();
      soundBack();
    });
    net->on("interstitialClicked", [this, silence] {
      silence();
      rt::Runtime::current()->app().addEventListener(rt::Event::ACTIVATE, this,
                                                     &Mainclass::adNetworkOnActivate);
    });
    net->on("interstitialFailed", clearFlag);
    net->on("interstitialCached", [] { rt::log::write(kTag, "interstitial cached"); });
    auto moreAppsGone = [net, clearFlag, soundBack] {
      soundBack();
      clearFlag();
      net->cacheMoreApps();
    };
    net->on("moreAppsClosed", moreAppsGone);
    net->on("moreAppsDismissed", moreAppsGone);
    net->on("moreAppsClicked", silence);
    net->on("moreAppsFailed", clearFlag);
  });
}

void Mainclass::adNetworkOnActivate(rt::Event&) {
  // The listener serves one return and is added again by the next click.
  rt::Runtime::current()->app().removeEventListener(rt::Event::ACTIVATE, this,
                                                    &Mainclass::adNetworkOnActivate);
  if (adNetworkMuteSound) {
    activateSound(true);
    adNetworkMuteSound = false;
  }
}

}  // namespace sf
