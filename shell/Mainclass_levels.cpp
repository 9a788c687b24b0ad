// The level host: game pages, level set-up by class name, the advance under the curtain and
// the ad break before level 5.
#include "kit/level_registry.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/sound/sound_library.hpp"
#include "shell/Mainclass.hpp"
#include "shell/celebration.hpp"
#include "shell/prepare_art.hpp"

namespace sf {
namespace {

struct ButtonPlaces {
  rt::Point sound, mute, more;
};

// Where the shell's three buttons stand, by recipe and level.
ButtonPlaces placesFor(bool cremolo, int lev) {
  // Glazo level 6, for example, uses the serving row, so its sound button stands at x 744.45 and
  // its more button moves from 86.85 to 466.85.
  const ButtonPlaces serving{{744.45, 62.15}, {840.85, 62.15}, {466.85, 52.1}};
  const ButtonPlaces usual{{1103.25, 60.1}, {1207.35, 59.65}, {86.85, 52.1}};
  const ButtonPlaces glazoFirst{{502.45, 62.35}, {594.85, 62.35}, {86.85, 52.1}};
  if (cremolo) return lev == 8 ? serving : usual;
  if (lev == 1 || lev == 2) return glazoFirst;
  if (lev == 6) return serving;
  return usual;
}

}  // namespace

// The level is made from a zero-delay timer, so this call returns before levelSetup runs. The
// toggles are set here too, so they show the right state in the meantime.
void Mainclass::gamePage(bool cremolo) {
  stop();
  showSoundState();
  rt::Runtime::current()->timers().delay(0, [this, cremolo] {
    if (cremolo)
      initFun4();
    else
      initFun5();
  });
  if (auto more = more_btn())
    more->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &Mainclass::btnLinkPress);
}

void Mainclass::initFun4() { levelSetup("Cremolo"); }
void Mainclass::initFun5() { levelSetup("Glazo"); }

// Builds the level's class name from the recipe and lev, so Glazo with lev 3 asks the registry for
// "Glazo.level3". The recipe string must match the registered prefix exactly. bgClip is
// overwritten here, so a caller that replaces a level has to take the old one out of cont_mc
// first.
void Mainclass::levelSetup(const char* recipe) {
  bool cremolo = std::string_view(recipe) == "Cremolo";
  // The game page and the recipe's first level are up; the other recipe's is no longer to come.
  if (lev == 1)
    for (const char* shown : {"ShellGamePageBg", "Cremolo.level1", "Glazo.level1"})
      preparedArtShown(shown);
  bgClip = levels_.make(std::string(recipe) + ".level" + std::to_string(lev));
  if (auto cont = cont_mc()) cont->addChild(bgClip);
  wireToggle("mute_mc", &Mainclass::mutefun2);
  wireToggle("sound_mc", &Mainclass::mutefun1);
  showSoundState();
  // The more button shows only from level 5 on, but it is placed at every level.
  if (auto more = more_btn()) more->visible = lev >= 5;
  ButtonPlaces p = placesFor(cremolo, lev);
  place("sound_mc", p.sound.x, p.sound.y);
  place("mute_mc", p.mute.x, p.mute.y);
  place("more_btn", p.more.x, p.more.y);
}

// Under the curtain, so the advance covers it; the recipe's last level gets the big one.
void Mainclass::celebrate(bool cremolo) {
  // The last level is found by asking the registry for lev + 1, so a recipe can grow without a
  // change here.
  const bool big =
      !levels_.has(std::string(cremolo ? "Cremolo" : "Glazo") + ".level" + std::to_string(lev + 1));
  // Inserting at the curtain's own index pushes the curtain one up, which leaves the praise just
  // below it. With no curtain the praise goes on top.
  int index = numChildren();
  if (auto curtain = getChildByName("screen_mc")) index = getChildIndex(curtain.get());
  Celebration::show(*this, index, big);
  // What comes after the praise: the interstitial's loading screen before level 5, the title
  // after the recipe's last level.
  if (lev == 4) prepareArt(library(), 0, "Loading");
  if (big) prepareTitle();
  // Its own channel: the level's sounds and their stops stay as they were.
  const char* cheer = big ? "cheerBig" : "cheer";
  if (effectsOn() && sounds_.has(cheer)) sounds_.get(cheer)->play(0);
}

void Mainclass::prepareTitle() {
  prepareArt(library(), 0, "ShellTitleBg");
  prepareArt(library(), 100, "ShellPlayButton", 640, 420);
  if (rateDue()) ratePrompt->prepareRatingDialog();
}

void Mainclass::removefun4() { advance(true); }
void Mainclass::removefun5() { advance(false); }

// Runs in timed steps: after 50 ms lev goes up, the curtain takes 0.5 s to come down, the level is
// swapped behind it, and 500 ms later the curtain rises for 1 s.
void Mainclass::advance(bool cremolo) {
  if (lev > 16) return;
  auto* r = rt::Runtime::current();
  r->timers().delay(50, [this, cremolo, r] {
    lev += 1;
    // Finishing level 4 raises lev to 5, which leaves through the ad break and a level-up frame
    // instead of the curtain swap.
    if (lev == 5) {
      loadfun();
      return;
    }
    auto curtain = getChildByName("screen_mc");
    if (!curtain) return;
    r->tweens().to(curtain, 0.5, {{"x", 662}, {"y", 354}},
                   {0, rt::Ease::Default, [this, cremolo, r] {
                      // The old level must leave before initFun4 or initFun5 runs, because
                      // levelSetup puts the new one in bgClip and the old one could no longer be
                      // reached through it.
                      if (auto cont = cont_mc(); cont && bgClip) cont->removeChild(bgClip.get());
                      bgClip = nullptr;
                      if (cremolo)
                        initFun4();
                      else
                        initFun5();
                      r->timers().delay(500, [this, r] {
                        // The curtain is looked up again by name, since the display list may have
                        // changed during the wait.
                        if (auto c = getChildByName("screen_mc"))
                          r->tweens().to(c, 1.0, {{"x", 662}, {"y", -1646}});
                      });
                    }});
  });
}

// Sound goes off and the banner is hidden before the ad is requested. Both outcomes, dismissed and
// failed to load, lead to adLoadClose, so the game goes on either way. Without ad support the
// level-up frame comes at once.
void Mainclass::loadfun() {
  if (adService && adService->isSupported()) {
    activateSound(false);
    preloaderActive = true;
    adService->setVisibility(false);
    adService->addEventListener(AdServiceApi::SCREEN_DISMISSED, this, &Mainclass::adLoadClose);
    adService->addEventListener(AdServiceApi::FAILED_LOAD, this, &Mainclass::adLoadClose);
    adService->showInterstitialAd(true);
  } else {
    playfun1();
  }
}

void Mainclass::adLoadClose(rt::Event&) {
  playfun1();
  preloaderActive = false;
  adService->setVisibility(true);
  // Only one of the two events brings control here, so both listeners are dropped; the other would
  // otherwise stay registered.
  adService->removeEventListener(AdServiceApi::SCREEN_DISMISSED, this, &Mainclass::adLoadClose);
  adService->removeEventListener(AdServiceApi::FAILED_LOAD, this, &Mainclass::adLoadClose);
  // Music comes back only if muteVar is false, so a player's mute outlasts the ad.
  activateSound(true);
}

// The recipe is read from the current frame label, so this works only while a game page is
// showing; on any other label it does nothing.
void Mainclass::playfun1() {
  std::string label = currentFrameLabel();
  if (label == "gamepage1")
    gotoAndStop("levelup1");
  else if (label == "gamepage2")
    gotoAndStop("levelup2");
}

// Moves the curtain down and up again without changing the level. It rests at y -993.75 here,
// while advance leaves it at -1646.
void Mainclass::screenFun() {
  auto curtain = getChildByName("screen_mc");
  if (!curtain) return;
  auto* r = rt::Runtime::current();
  r->tweens().to(curtain, 0.5, {{"x", 641.9}, {"y", 459.5}},
                 {0, rt::Ease::Default, [this, r] {
                    r->timers().delay(500, [this, r] {
                      if (auto c = getChildByName("screen_mc"))
                        r->tweens().to(c, 1.0, {{"x", 662}, {"y", -993.75}});
                    });
                  }});
}

void Mainclass::overFun(rt::MouseEvent& e) {
  if (auto* o = dynamic_cast<rt::DisplayObject*>(e.currentTarget())) {
    // The glow replaces the whole filter list and outFun empties it, so filters set elsewhere do
    // not outlast a hover.
    o->filters = {glow1};
    o->touchContent();
  }
}

void Mainclass::outFun(rt::MouseEvent& e) {
  if (auto* o = dynamic_cast<rt::DisplayObject*>(e.currentTarget())) {
    o->filters.clear();
    o->touchContent();
  }
}

}  // namespace sf
