/*
 * Runs the game in an SDL window, turning SDL events into input queued on the runtime and copying
 * the painter's picture to the window surface. The constructor opens the window and installs a
 * renderer in the runtime; run() then alternates between due ticks, work on a first picture and
 * waiting for events, until the exiting event has been delivered or the application asks to end.
 * With a manual clock the renderer takes in the events as well, and closing the window ends in a
 * WindowClosed exception.
 */
#include "runtime/sdl/front_end.hpp"

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/sdl/focus_tracker.hpp"
#include "runtime/sdl/key_map.hpp"
#include "runtime/sdl/stage_mapping.hpp"
#include "runtime/sdl/virtual_accelerometer.hpp"
#include "runtime/sdl/window_picture.hpp"

namespace rt::sdl {
namespace {
constexpr std::string_view kTag = "[window] ";
using Clock = std::chrono::steady_clock;

std::optional<VirtualAccelerometer::Tilt> tiltKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_LEFT:
    case SDLK_a:
      return VirtualAccelerometer::Tilt::Left;
    case SDLK_RIGHT:
    case SDLK_d:
      return VirtualAccelerometer::Tilt::Right;
    default:
      return std::nullopt;
  }
}
}  // namespace

// open() may throw at any step; close() undoes whatever it got to.
struct FrontEnd::Impl {
  Runtime& runtime;
  FrontEndOptions options;
  SDL_Window* window = nullptr;
  SDL_Cursor* arrow = nullptr;
  SDL_Cursor* hand = nullptr;
  bool handShown = false;
  SDL_Sensor* sensor = nullptr;
  // Remembered apart from sensor, because the subsystem must be shut down even when no
  // accelerometer could be opened.
  bool sensorSubsystem = false;

  // Shown until the painter has a picture; its size is also the one present() demands of every
  // picture.
  PixelBuffer blank{static_cast<int>(Stage::kWidth), static_cast<int>(Stage::kHeight), 0xff2b3a55u};
  // Points at blank or at a buffer the painter owns. Resize and expose events read it again
  // between paints, so the painter's buffer must stay valid until the next paint.
  const PixelBuffer* shown = &blank;
  const std::vector<Rect>* changed = nullptr;
  Painter painter;
  bool painting = false;  // the painter has nothing to show yet

  FocusTracker focus;
  VirtualAccelerometer virtualMotion;
  Clock::time_point start = Clock::now();
  // On the scale of nowMs(); zero makes the first reading due at once.
  double nextReadingMs = 0;

  // The finger acting as the pointer; empty while none does.
  std::optional<SDL_FingerID> finger;
  bool exitingQueued = false;
  bool exitingDelivered = false;
  bool closed = false;

  Impl(Runtime& r, FrontEndOptions o) : runtime(r), options(std::move(o)) {}

  double nowMs() const {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  }
  bool virtualMotionOn() const { return options.motion && !sensor; }

  void open();
  void openSensor();
  void close();
  void present(bool whole);
  void paintAndPresent();
  void pump();
  void handle(const SDL_Event& e);
  void handleKey(const SDL_KeyboardEvent& k, bool down);
  void handlePointer(const SDL_Event& e);
  void handleWindow(const SDL_WindowEvent& w);
  enum class Phase { Down, Move, Up };
  void pointer(Point p, Phase phase);
  void pumpMotion();
  void updateCursor();
  Point mouseToStage(int x, int y) const {
    int w = 0, h = 0;
    // SDL reports the mouse in window units, not pixels. On a high-DPI display a window 1280 units
    // wide may have a surface 2560 pixels wide, so the window size is the matching scale here.
    SDL_GetWindowSize(window, &w, &h);
    return windowToStage(x, y, w, h);
  }
};

void FrontEnd::Impl::open() {
  // A touch makes a touch event only; pointer input is taken from each source once.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // With this hint Android's back button arrives as a key event instead of leaving the
  // application.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("no display: ") + SDL_GetError());
  // Without a display SDL falls back to drivers that show nothing; a game nobody can see
  // would run on unnoticed. They are used only when asked for by name.
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER"))
    throw std::runtime_error("no display (SDL offered only its " + driver + " driver)");
  // On X11 the window surface would otherwise be a GL texture: the GL driver's start-up and
  // its tens of megabytes buy nothing for one picture a frame.
  if (driver == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            options.width, options.height, flags);
  if (!window) throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
  // Asked for here so that a missing surface fails the opening; present() fetches it afresh each
  // time.
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) throw std::runtime_error(std::string("no window surface: ") + SDL_GetError());
  arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  log::write(kTag, std::string("window ") + std::to_string(options.width) + "x" +
                       std::to_string(options.height) + " on " + driver + ", surface " +
                       SDL_GetPixelFormatName(surface->format->format));
  if (options.motion) openSensor();
  // Reported as supported even without a sensor, since the keys then supply the readings.
  runtime.setAccelerometerSupported(options.motion);
  if (options.motion && !sensor)
    log::write(kTag, "no accelerometer: virtual one on keys (Right/D and Left/A tilt, S shakes)");
}

// Opens the first accelerometer that SDL can open. Failure is no error: sensor stays null, and
// pumpMotion() takes its readings from the virtual one.
void FrontEnd::Impl::openSensor() {
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
  sensorSubsystem = true;
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
    sensor = SDL_SensorOpen(i);
    if (sensor) {
      const char* name = SDL_SensorGetName(sensor);
      log::write(kTag, std::string("accelerometer: ") + (name ? name : "unnamed"));
      return;
    }
  }
}

// The handles are not reset, so this may run only once: from the constructor's failure path or
// from the destructor, which C++ does not run after a constructor has thrown. The window surface
// belongs to the window and is not freed separately.
void FrontEnd::Impl::close() {
  if (sensor) SDL_SensorClose(sensor);
  if (sensorSubsystem) SDL_QuitSubSystem(SDL_INIT_SENSOR);
  if (arrow) SDL_FreeCursor(arrow);
  if (hand) SDL_FreeCursor(hand);
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // SDL keeps some state until the last subsystem is gone and SDL_Quit runs.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// The window surface is made again after a resize; asking for it each time is cheap.
void FrontEnd::Impl::present(bool whole) {
  const PixelBuffer& picture = *shown;
  if (picture.width != blank.width || picture.height != blank.height) {
    log::write(kTag, "the stage picture has the wrong size; not shown");
    return;
  }
  std::vector<SDL_Rect> drawn =
      drawPicture(picture, whole ? nullptr : changed, SDL_GetWindowSurface(window));
  if (!drawn.empty())
    SDL_UpdateWindowSurfaceRects(window, drawn.data(), static_cast<int>(drawn.size()));
}

void FrontEnd::Impl::paintAndPresent() {
  Picture p = painter ? painter() : Picture{};
  // Without a painter, or until it has drawn, the plain fill is shown whole; a painter whose
  // first picture is still in the making is asked again as soon as there is time.
  painting = painter && !p.pixels;
  // The fill is already the current picture, so the repeated calls from run() copy nothing.
  // Size-change and expose events still present it.
  if (painting && shown == &blank) return;
  // The changed areas are relative to the painter's own previous picture. When the fill was the
  // last thing shown they do not cover everything that differs, so the whole picture is copied.
  bool whole = !p.pixels || shown == &blank;
  shown = p.pixels ? p.pixels : &blank;
  changed = p.changed;
  present(whole || !changed);
}

// Called from the manual clock's renderer, so each rendered frame also takes in the waiting
// events.
void FrontEnd::Impl::pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  pumpMotion();
  updateCursor();
  if (closed) throw WindowClosed();
}

// Every movement the system reports becomes one move: the game counts them (a brush step
// per movement event), so they are not folded together.
void FrontEnd::Impl::pointer(Point p, Phase phase) {
  switch (phase) {
    case Phase::Down:
      runtime.queuePointerDown(p);
      break;
    case Phase::Move:
      runtime.queuePointerMove(p);
      break;
    case Phase::Up:
      runtime.queuePointerUp(p);
      break;
  }
}

void FrontEnd::Impl::handleKey(const SDL_KeyboardEvent& k, bool down) {
  // A held key thus gives one press and one release, and holding F11 does not keep toggling the
  // window.
  if (k.repeat) return;
  SDL_Keycode code = k.keysym.sym;
  // Handled ahead of the desktopInput check, so it works with that option off. The release is
  // swallowed too and does not reach the game.
  if (code == SDLK_F11) {
    if (down) {
      bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
      SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      runtime.stage().displayState = full ? DisplayState::Normal : DisplayState::FullScreen;
    }
    return;
  }
  if (!options.desktopInput) return;
  // While the keys stand in for the sensor, the tilt keys and S are used up here and are not
  // queued as game keys.
  if (virtualMotionOn()) {
    if (auto tilt = tiltKey(code)) {
      if (down)
        virtualMotion.press(*tilt);
      else
        virtualMotion.release(*tilt);
      return;
    }
    if (code == SDLK_s) {
      if (down) virtualMotion.shake();
      return;
    }
  }
  runtime.queueKey(keyFor(code), down, static_cast<int>(code));
}

// Minimising may bring two events but gives one deactivation: minimised(true) returns DEACTIVATE,
// and a following focus(false) finds the state already inactive and returns nothing.
void FrontEnd::Impl::handleWindow(const SDL_WindowEvent& w) {
  std::optional<const char*> change;
  switch (w.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
      change = focus.focus(false);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      change = focus.focus(true);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      change = focus.minimised(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      change = focus.minimised(false);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
      // A resized surface does not hold the old pixels, so the last picture is copied whole,
      // without asking the painter for a new one.
      present(true);
      break;
    default:
      break;
  }
  if (change) runtime.queueLifecycle(*change);
}

void FrontEnd::Impl::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      if (runtime.clock() == ClockKind::Manual) {
        closed = true;
        break;
      }
      // Further close requests queue nothing. The flag that ends run() is set by the posted
      // callback, not here, so the loop keeps ticking until the runtime has reached it.
      if (!exitingQueued) {
        exitingQueued = true;
        runtime.queueLifecycle(Event::EXITING);
        runtime.post([this] { exitingDelivered = true; });
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      if (auto c = focus.minimised(true)) runtime.queueLifecycle(*c);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      if (auto c = focus.minimised(false)) runtime.queueLifecycle(*c);
      break;
    case SDL_WINDOWEVENT:
      handleWindow(e.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      handleKey(e.key, e.type == SDL_KEYDOWN);
      break;
    default:
      if (options.desktopInput) handlePointer(e);
      break;
  }
}

void FrontEnd::Impl::handlePointer(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Mouse events that SDL makes from touches are dropped, as the finger events already report
      // them.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      pointer(mouseToStage(e.button.x, e.button.y),
              e.type == SDL_MOUSEBUTTONDOWN ? Phase::Down : Phase::Up);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      pointer(mouseToStage(e.motion.x, e.motion.y), Phase::Move);
      break;
    case SDL_FINGERDOWN:
      if (finger) break;  // one pointer: later fingers are ignored
      finger = e.tfinger.fingerId;
      // SDL gives finger positions as fractions of the window, 0 to 1, so no window size is
      // passed.
      pointer(touchToStage(e.tfinger.x, e.tfinger.y), Phase::Down);
      break;
    case SDL_FINGERMOTION:
      if (finger && *finger == e.tfinger.fingerId)
        pointer(touchToStage(e.tfinger.x, e.tfinger.y), Phase::Move);
      break;
    case SDL_FINGERUP:
      if (finger && *finger == e.tfinger.fingerId) {
        pointer(touchToStage(e.tfinger.x, e.tfinger.y), Phase::Up);
        // Frees the pointer for the next finger that goes down; one already resting on the screen
        // does not take over, because its down event has passed.
        finger.reset();
      }
      break;
    default:
      break;
  }
}

void FrontEnd::Impl::pumpMotion() {
  if (!options.motion) return;
  double now = nowMs();
  if (now < nextReadingMs) return;
  // Small delays do not shift the rhythm, and long ones are not made up for. With an interval of
  // 20, say, and a reading due at 100, a call at 105 sets the next to 120, while a call at 300
  // sets it to 300 instead of queueing the missed ones.
  nextReadingMs = std::max(nextReadingMs + kReadingIntervalMs, now);
  if (sensor) {
    float data[3] = {0, 0, 0};
    if (SDL_SensorGetData(sensor, data, 3) != 0) return;
    // SDL reports metres per second squared; the runtime is given multiples of g, so 9.80665
    // becomes 1.
    runtime.queueAcceleration(data[0] / SDL_STANDARD_GRAVITY, data[1] / SDL_STANDARD_GRAVITY,
                              data[2] / SDL_STANDARD_GRAVITY);
  } else {
    Reading r = virtualMotion.next();
    runtime.queueAcceleration(r.x, r.y, r.z);
  }
}

void FrontEnd::Impl::updateCursor() {
  bool want = runtime.input().handCursor();
  // SDL is called only when the wanted cursor changes, though this runs on every pass of the loop.
  if (want == handShown) return;
  handShown = want;
  SDL_SetCursor(want ? hand : arrow);
}

FrontEnd::FrontEnd(Runtime& runtime, FrontEndOptions options)
    : impl_(std::make_unique<Impl>(runtime, std::move(options))) {
  try {
    impl_->open();
  } catch (...) {
    impl_->close();
    throw;
  }
  if (runtime.clock() == ClockKind::Manual)
    runtime.setRenderer([impl = impl_.get()] {
      impl->paintAndPresent();
      impl->pump();
    });
  else
    runtime.setRenderer([impl = impl_.get()] { impl->paintAndPresent(); });
}

FrontEnd::~FrontEnd() {
  // The renderer holds a bare pointer to the Impl, so it is taken out of the runtime before the
  // window goes.
  impl_->runtime.setRenderer({});
  impl_->close();
}

void FrontEnd::setPainter(Painter painter) { impl_->painter = std::move(painter); }

bool FrontEnd::hasSensor() const { return impl_->sensor != nullptr; }

bool FrontEnd::motionEnabled() const { return impl_->options.motion; }

// Each pass runs what is due, then sleeps until the next tick, the next motion reading or an
// event, whichever comes first.
void FrontEnd::run() {
  Impl& s = *impl_;
  // The first tick is due at once and begins the first picture.
  while (!s.exitingDelivered && !s.runtime.app().exitRequested()) {
    double wait = s.runtime.runDue();
    // A first picture still in the making is worked on until the next tick is due.
    if (s.painting && wait > 0) {
      s.paintAndPresent();
      // Events are still polled between two steps of the picture, but without sleeping.
      wait = 0;
    }
    s.updateCursor();
    if (s.options.motion) wait = std::min(wait, std::max(0.0, s.nextReadingMs - s.nowMs()));
    SDL_Event e;
    // SDL takes whole milliseconds. Rounding up makes a wait of 0.4 into 1; cutting it to 0 would
    // spin the loop until the tick is due.
    if (SDL_WaitEventTimeout(&e, static_cast<int>(std::ceil(wait)))) {
      s.handle(e);
      while (SDL_PollEvent(&e)) s.handle(e);
    }
    s.pumpMotion();
  }
  log::write(kTag, s.exitingDelivered ? "window closed" : "the application ended");
}

}  // namespace rt::sdl
