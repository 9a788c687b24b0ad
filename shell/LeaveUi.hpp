#pragma once
// The leave and resume dialog: one overlay with two panels, on top of the stage while a panel
// is up. The back and menu keys open the leave panel (yes ends the application, no closes
// it); going to the background during play silences the game and opens the resume panel,
// whose tap brings the game and its music back. An absence that an ad or a promotion caused
// (the host's preloaderActive or adNetworkInterstitial) opens nothing.
#include <functional>
#include <string>

#include "runtime/art/bound.hpp"
#include "runtime/core/input.hpp"
#include "shell/services.hpp"

namespace sf {

// The host members the overlay uses; any of them may be missing. Without both flags the
// overlay opens no resume panel at all.
struct LeaveUiHost {
  std::function<AdServiceApi*()> adService;
  bool* adNetworkInterstitial = nullptr;
  bool* preloaderActive = nullptr;
  std::function<void(bool)> activateSound;
  // The publisher's banner, shown in the overlay while it is up (none until it exists).
  std::function<PromoBannerApi*()> banner;
  // The answer to a press on the panels' buttons (through the effects toggle).
  std::function<void()> pressSound;
};

class LeaveUi : public rt::art::Clip, public LeaveUiApi {
 public:
  static constexpr const char* SYMBOL = "LeaveUi";
  static constexpr const char* EVENT_RESUME_OPEN = "LEAVEUI_RESUME_OPEN";
  static constexpr const char* EVENT_LEAVE_OPEN = "LEAVEUI_LEAVE_OPEN";
  static constexpr const char* EVENT_RESUME_CLOSE = "LEAVEUI_RESUME_CLOSE";
  static constexpr const char* EVENT_LEAVE_CLOSE = "LEAVEUI_LEAVE_CLOSE";  // never dispatched

  // With width and height 0, 95 % of the stage's width at the design's 800 : 480.
  LeaveUi(const rt::art::Library& art, rt::Stage& stage, LeaveUiHost host, int width = 0,
          int height = 0);
  ~LeaveUi() override;

  bool resumeOn() const override { return resumeOn_; }
  int uiWidth() const { return _uiWidth; }
  int uiHeight() const { return _uiHeight; }

 private:
  void onKeyDown(rt::KeyboardEvent& e);
  void onDeactivate(rt::Event&);
  void onActivate(rt::Event&) {}
  void onExiting(rt::Event&);
  void onAdded(rt::Event&);
  void onRemoved(rt::Event&);
  void openLeave();
  void openResume();
  void resume(rt::MouseEvent&);
  void leave(rt::MouseEvent&);
  void close(rt::MouseEvent&);
  void putOnTop();
  void removeFromStage();
  void send(const char* type);
  AdServiceApi* supportedAds() const;
  void sound(bool on);

  rt::Stage& _stage;
  LeaveUiHost _mc;
  bool resumeOn_ = false;
  int _uiWidth = 800, _uiHeight = 480;
  double _widthRatio = 1, _heightRatio = 1;
  double _stageWidth = 0, _stageHeight = 0;
};

}  // namespace sf
