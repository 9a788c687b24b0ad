#include <malloc.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <iostream>

#include "app/autoplay.hpp"
#include "app/frame_stats.hpp"
#include "app/run_modes.hpp"
#include "app/services.hpp"
#include "app/stage_painter.hpp"
#include "app/start_game.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/device/device.hpp"
#include "runtime/gfx/stage_renderer.hpp"
#include "runtime/sdl/deferred_sound_device.hpp"
#include "runtime/sdl/front_end.hpp"
#include "runtime/sdl/sdl_mixer_device.hpp"
#include "runtime/sound/sound_library.hpp"

namespace sf::app {
namespace {

void printFirstPictureTime() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  std::printf("first picture at %.3f ms\n", t.tv_sec * 1000.0 + t.tv_nsec / 1e6);
  std::fflush(stdout);
}

int playInWindow(rt::Runtime& runtime, const Options& options) {
  AutoplayOptions ao;
  ao.recipes = *options.autoplay;
  ao.screenshots = options.screenshots;
  if (options.autoplayMotion == "sensor") ao.motion = bot::Motion::Sensor;
  ao.rounds = options.autoplayRounds;
  try {
    return autoplay(runtime, ao, std::cout);
  } catch (const rt::sdl::WindowClosed& e) {
    std::cout << "autoplay: " << e.what() << "\n";
    return 1;
  }
}

}  // namespace

int runWindow(const Options& options, const std::filesystem::path& assets) {
  // Pictures of a few megabytes come and go all the time. With the threshold fixed each is a
  // mapping of its own, given back when dropped; glibc's moving threshold would soon put them
  // in the heap, whose freed pages it keeps.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  // The bot plays on game time, as headless, with every picture shown in the window.
  const bool botPlays = options.autoplay.has_value();
  rt::Runtime runtime(botPlays ? rt::ClockKind::Manual : rt::ClockKind::Real);
  std::unique_ptr<rt::sdl::FrontEnd> window;
  try {
    rt::sdl::FrontEndOptions fo;
    fo.fullscreen = options.fullscreen;
    fo.motion = options.motion && !botPlays;
    fo.desktopInput = !botPlays;
    window = std::make_unique<rt::sdl::FrontEnd>(runtime, fo);
  } catch (const std::exception& e) {
    std::cerr << "sugarfrost: " << e.what() << " (try --headless)\n";
    return 1;
  }
  // Opening the audio output takes tens of milliseconds, far more where there is none: it
  // happens beside the first frames. Only after the display is open, as SDL's own start-up
  // is not made for two threads at once.
  auto audio = std::make_shared<rt::sdl::DeferredSoundDevice>([] {
    auto device = rt::sdl::SdlMixerDevice::open();
    if (device) rt::log::write("[sound] ", "output open: " + device->describe());
    return device;
  });
  rt::SoundLibrary sounds(runtime, assets / "sounds", audio);
  // Decoding every sound first would delay the first picture; it happens beside the loading
  // screen instead.
  sounds.preloadInBackground();

  const std::vector<rt::Rect>* repainted = nullptr;
  std::size_t cacheHighWater = 0;
  // The first picture is made over as many paints as its work takes, nothing showing meanwhile,
  // and a new screen over a few frames, the last picture staying.
  StagePainter paint = makeStagePainter(
      runtime.stage(),
      [&](const rt::StageRenderer& r) {
        repainted = &r.repainted();
        cacheHighWater = std::max(cacheHighWater, r.stats().cachePeakBytes);
      },
      true);
  bool firstShown = false;
  window->setPainter([&] {
    const rt::PixelBuffer& picture = paint();
    // Before the first picture there is nothing to show; later the last one stays.
    if (!paint.ready() && !firstShown) return rt::sdl::FrontEnd::Picture{};
    // Start-up measurements end with the first whole picture, shown before the loop ends.
    if (!firstShown && options.exitAfterFirstFrame) runtime.app().exit();
    firstShown = true;
    return rt::sdl::FrontEnd::Picture{&picture, repainted};
  });
  rt::DeviceServices device(runtime, options.device);
  Services services = makeServices(options, assets, sounds, device, false);
  auto game = startGame(runtime, services);
  if (!game) return 1;
  std::unique_ptr<FrameStats> stats;
  if (options.frameStats)
    stats = std::make_unique<FrameStats>(runtime, [&runtime] { return currentScreen(runtime); });
  int result = 0;
  if (botPlays)
    result = playInWindow(runtime, options);
  else
    window->run();
  // The time the first picture was shown, for start-up measurements.
  if (options.exitAfterFirstFrame && firstShown) printFirstPictureTime();
  if (stats) {
    stats->print(std::cout);
    std::printf("render cache at most %.1f MB\n", static_cast<double>(cacheHighWater) / (1 << 20));
  }
  stats.reset();
  game.reset();
  sounds.stopAll();
  return result;
}

}  // namespace sf::app
