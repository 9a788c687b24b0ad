#pragma once
// The main timeline: the game's screens, its start-up, the level host, and its sounds.
//
// Frames: 1 loading, 2 title ("startpage"), 3 recipe choice ("levelslect"), 4 and 15 the game
// pages of Glazo ("gamepage2") and Cremolo ("gamepage1"), 5 and 16 their level-up frames
// ("levelup2", "levelup1"). Levels reach it as the main timeline once they are on it.
#include <memory>
#include <string>

#include "kit/level_host.hpp"
#include "kit/level_registry.hpp"
#include "runtime/art/bound.hpp"
#include "runtime/core/animated_sprite.hpp"
#include "runtime/core/input.hpp"
#include "runtime/core/timers.hpp"
#include "runtime/sound/sound_transform.hpp"
#include "shell/services.hpp"

namespace rt {
class SoundLibrary;
class SoundChannel;
}  // namespace rt

namespace sf {

struct LeaveUiHost;

class Mainclass : public rt::art::Clip, public kit::LevelHost {
 public:
  static constexpr const char* SYMBOL = "Mainclass";
  Mainclass(const rt::art::Library& art, const kit::LevelRegistry& levels, ShellServices services,
            rt::SoundLibrary& sounds);
  ~Mainclass() override;

  // The Mainclass of the display list that `obj` is on, or null.
  static Mainclass* of(const rt::DisplayObject& obj);

  // ---- Level host contract (kit::LevelHost and the fields levels read) ----
  rt::DisplayObjectPtr bgClip;
  int lev = 1;
  rt::AnimatedSpritePtr dis_screen() const override;
  rt::SpritePtr cont_mc() const;
  rt::DisplayObjectPtr more_btn() const override;
  rt::DisplayObject* currentLevel() const override { return bgClip.get(); }

  void playSound(const std::string& name) override;
  void playSound1(const std::string& name);
  void stopSound();
  void commonSnd(const std::string& name) override;
  void stopCommon() override;
  void activateSound(bool on);
  void overFun(rt::MouseEvent& e) override;
  void outFun(rt::MouseEvent& e) override;
  void setHandCursor(bool on) override { buttonMode = on; }
  void removefun4() override;
  void removefun5() override;
  void celebrate(bool cremolo) override;
  void endScreenShown() override { prepareTitle(); }
  // The answer to a press on a control of the shell's own (Play, the recipe cards).
  void pressSound();
  void btnLinkHandler(rt::Event* e) override;
  void btnLinkPress(rt::MouseEvent& e) { btnLinkHandler(&e); }
  // Back to the title with level 1 (the again control of the last levels).
  void goStartPage() override;
  // Where ads are supported: the banner hidden and the network's interstitial once the network
  // is ready; no resume dialog for the loss of focus it brings, and only if one really shows.
  void showAdNetworkNow() override;
  static constexpr const char* STARTPAGE = "startpage";

  std::unique_ptr<AdServiceApi> adService;
  std::unique_ptr<AdNetworkApi> adNetworkHandle;  // the network, started or not
  AdNetworkApi* adNetwork = nullptr;              // set once the network reports it is ready
  bool adNetworkInterstitial = false;
  bool adNetworkMuteSound = false;
  bool LumaroOutClick = false;
  bool preloaderActive = false;
  std::shared_ptr<LeaveUiApi> leaveui;
  std::unique_ptr<StringTableApi> LOC;
  LocText locTx;
  std::unique_ptr<RatePromptApi> ratePrompt;

  // ---- Flow state ----
  bool muteVar = false;
  bool effectsOff = false;  // the player has switched the effects off; survives page rebuilds
  bool mcv = false;
  int countPlay = 0;
  int delaycount = 5;
  double totalFrameToLoad = 0, frameLoaded = 0, percentage = 0;
  int interstitialSkip = 0;
  std::unique_ptr<rt::Timer> timerPreloader;
  rt::TimerId intervalWaitLoadGame = 0;
  rt::GlowFilter glow1{0xFFFFFF, 1, 5, 5, 4, 4, false, false};

  void screenFun();
  // The members the leave dialog uses.
  LeaveUiHost leaveUiHost();
  // An integer from low to high inclusive.
  int randomNumber(int low = 0, int high = 1);

  // Audio state, reachable for tests and tools.
  rt::SoundTransform sou{0.1};
  std::shared_ptr<rt::SoundChannel> bgChannel, subSoundChannel, subSoundChannel1, subSoundChannel2;

  // The recipe set-up of the game pages.
  void initFun4();
  void initFun5();

 private:
  void frame1();
  void frame2();
  void frame3();
  void gamePage(bool cremolo);
  void progressing();
  void startGamePreloader(rt::Event&);
  void doLoadGame();
  void initC();
  void playfun(rt::MouseEvent&);
  void playHd(rt::Event&);
  void recipe1(rt::MouseEvent&);
  void recipe2(rt::MouseEvent&);
  void levelSetup(const char* recipe);
  void advance(bool cremolo);
  void loadfun();
  void adLoadClose(rt::Event&);
  void playfun1();
  void startMusic();
  void startMusicLoop();
  bool effectsOn() const;
  // Both toggles show muteVar and effectsOff (pages make their toggles afresh).
  void showSoundState();
  void mutefun1(rt::MouseEvent&);
  void mutefun2(rt::MouseEvent&);
  void wireToggle(const char* name, void (Mainclass::*handler)(rt::MouseEvent&));
  void startPublisher();
  void startAdNetwork();
  void initAdNetworkListeners();
  void lumaroOut(rt::Event&);
  void lumaroOnActivate(rt::Event&);
  void lumaroMoreAppsDismissed(rt::Event&);
  void adNetworkOnActivate(rt::Event&);
  void rateCheck();
  bool rateDue();
  // Asks ahead for the title and the rating prompt that will show over it (the title asks for
  // the screens after it: asked for here, they would crowd the end screen out of the cache).
  void prepareTitle();
  rt::AnimatedSpritePtr toggle(const char* name) const;
  void place(const char* name, double px, double py);

  ShellServices services_;
  const kit::LevelRegistry& levels_;
  rt::SoundLibrary& sounds_;
};

}  // namespace sf
