/*
 * Keeps one overlay clip with two panels and moves it on and off the stage as the application
 * reports keys and trips to the background. Opening runs in a fixed order: putOnTop adds the clip
 * to the stage, onAdded centres it, shows it and hides the ads, and openLeave or openResume picks
 * the panel. Removal runs onRemoved, which brings the ads back. resumeOn_ tells the host whether
 * the resume panel is waiting for its tap.
 */
#include "shell/LeaveUi.hpp"

#include "runtime/core/runtime.hpp"
#include "runtime/core/stage.hpp"

namespace sf {
namespace {
constexpr int kDesignWidth = 800, kDesignHeight = 480;
}

LeaveUi::LeaveUi(const rt::art::Library& art, rt::Stage& stage, LeaveUiHost host, int width,
                 int height)
    : rt::art::Clip(art, SYMBOL), _stage(stage), _mc(std::move(host)) {
  // A missing side follows from the other at 800 to 480: a stage 1000 wide gives 950 by 570, and a
  // height of 240 alone gives a width of 400. Multiplying before dividing matters, as the integer
  // 480 / 800 is 0.
  if (width == 0 && height == 0) {
    width = static_cast<int>(stage.stageWidth() * 0.95);
    height = width * kDesignHeight / kDesignWidth;
  } else if (height == 0) {
    height = width * kDesignHeight / kDesignWidth;
  } else if (width == 0) {
    width = kDesignWidth * height / kDesignHeight;
  }
  _uiWidth = width;
  _uiHeight = height;
  _widthRatio = static_cast<double>(width) / kDesignWidth;
  _heightRatio = static_cast<double>(height) / kDesignHeight;
  _stageWidth = stage.stageWidth();
  _stageHeight = stage.stageHeight();
  for (const char* panel : {"leave_ui", "resume_ui"}) {
    if (auto p = getChildByName(panel)) {
      p->scaleX = _widthRatio;
      p->scaleY = _heightRatio;
    }
  }
  // These listeners stay on while the overlay is off the stage, which is how a key or a
  // deactivation can bring it up.
  auto& app = rt::Runtime::current()->app();
  app.addEventListener(rt::KeyboardEvent::KEY_DOWN, this, &LeaveUi::onKeyDown);
  app.addEventListener(rt::Event::DEACTIVATE, this, &LeaveUi::onDeactivate);
  app.addEventListener(rt::Event::EXITING, this, &LeaveUi::onExiting);
  app.addEventListener(rt::Event::ACTIVATE, this, &LeaveUi::onActivate);
  visible = false;
  addEventListener(rt::Event::ADDED_TO_STAGE, this, &LeaveUi::onAdded);
  addEventListener(rt::Event::REMOVED_FROM_STAGE, this, &LeaveUi::onRemoved);
}

LeaveUi::~LeaveUi() {
  // At shutdown the runtime may already be gone, and its application with it.
  if (auto* r = rt::Runtime::current()) {
    auto& app = r->app();
    app.removeEventListener(rt::KeyboardEvent::KEY_DOWN, this, &LeaveUi::onKeyDown);
    app.removeEventListener(rt::Event::DEACTIVATE, this, &LeaveUi::onDeactivate);
    app.removeEventListener(rt::Event::EXITING, this, &LeaveUi::onExiting);
    app.removeEventListener(rt::Event::ACTIVATE, this, &LeaveUi::onActivate);
  }
}

AdServiceApi* LeaveUi::supportedAds() const {
  AdServiceApi* ads = _mc.adService ? _mc.adService() : nullptr;
  return ads && ads->isSupported() ? ads : nullptr;
}

void LeaveUi::sound(bool on) {
  if (_mc.activateSound) _mc.activateSound(on);
}

void LeaveUi::send(const char* type) {
  rt::Event e(type);
  dispatchEvent(e);
}

void LeaveUi::onAdded(rt::Event& e) {
  if (e.target() != this) return;
  visible = true;
  x = (_stageWidth - _uiWidth) / 2;
  y = (_stageHeight - _uiHeight) / 2;
  if (PromoBannerApi* banner = _mc.banner ? _mc.banner() : nullptr) {
    // The last five measures are given in a 780 by 300 frame; kw and kh bring them to the 386 by
    // 148 box, so 20 across becomes about 9.9 before the panel's own ratio.
    const double kw = 386.0 / 780, kh = 148.0 / 300;
    BannerPlacement at{"horizontal",           206 * _widthRatio,      300 * _heightRatio,
                       386 * _widthRatio,      148 * _heightRatio,     20 * kw * _widthRatio,
                       20 * kh * _heightRatio, 742 * kw * _widthRatio, 264 * kh * _heightRatio,
                       242 * kw * _widthRatio};
    banner->show(at, *this);
  }
  if (AdServiceApi* ads = supportedAds()) ads->setVisibility(false);
}

void LeaveUi::onRemoved(rt::Event& e) {
  if (e.target() != this) return;
  visible = false;
  if (AdServiceApi* ads = supportedAds()) ads->setVisibility(true);
}

// shared_from_this needs a shared_ptr that already owns the overlay, so the constructor can't call
// this.
void LeaveUi::putOnTop() { _stage.addChild(shared_from_this()); }

void LeaveUi::removeFromStage() {
  if (auto* p = parent()) p->removeChild(this);
}

void LeaveUi::onDeactivate(rt::Event&) {
  if (!_mc.adNetworkInterstitial || !_mc.preloaderActive) return;
  if (!*_mc.preloaderActive && !*_mc.adNetworkInterstitial) {
    sound(false);
    putOnTop();
    openResume();
  }
  // The flag excuses one trip to the background and is used up by it, so the next one can open the
  // resume panel again.
  if (*_mc.adNetworkInterstitial) *_mc.adNetworkInterstitial = false;
}

void LeaveUi::onExiting(rt::Event&) { sound(false); }

// On a phone every other key also silenced the game. On the desktop the tilt and shake keys
// and F11 are ordinary input, so keys other than back, menu and search leave the sound alone.
void LeaveUi::onKeyDown(rt::KeyboardEvent& e) {
  switch (e.key) {
    case rt::Key::Back:
      // Keeps the platform from also acting on Back itself.
      e.preventDefault();
      putOnTop();
      openLeave();
      break;
    case rt::Key::Menu:
      putOnTop();
      openLeave();
      break;
    default:
      break;
  }
}

void LeaveUi::openResume() {
  send(EVENT_RESUME_OPEN);
  if (auto p = getChildByName("leave_ui")) p->visible = false;
  if (auto p = getChildByName("resume_ui")) {
    p->visible = true;
    p->addEventListener(rt::MouseEvent::CLICK, this, &LeaveUi::resume);
  }
  resumeOn_ = true;
}

void LeaveUi::openLeave() {
  send(EVENT_LEAVE_OPEN);
  if (auto p = child<rt::DisplayObjectContainer>("leave_ui")) {
    if (auto yes = p->getChildByName("leaveui_yes")) {
      yes->buttonMode = true;
      yes->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &LeaveUi::leave);
    }
    if (auto no = p->getChildByName("leaveui_no")) {
      no->buttonMode = true;
      no->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, &LeaveUi::close);
    }
    p->visible = true;
  }
  if (auto p = getChildByName("resume_ui")) p->visible = false;
  resumeOn_ = false;
}

void LeaveUi::resume(rt::MouseEvent&) {
  if (_mc.pressSound) _mc.pressSound();
  send(EVENT_RESUME_CLOSE);
  if (auto p = getChildByName("resume_ui")) p->visible = false;
  removeFromStage();
  // Cleared before the sound returns, so a host that asks resumeOn() from activateSound gets
  // false.
  resumeOn_ = false;
  sound(true);
}

void LeaveUi::leave(rt::MouseEvent&) { rt::Runtime::current()->app().exit(); }

void LeaveUi::close(rt::MouseEvent&) {
  if (_mc.pressSound) _mc.pressSound();
  removeFromStage();
  resumeOn_ = false;
}

}  // namespace sf
