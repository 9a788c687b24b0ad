#include <time.h>

#include <cstdio>
#include <exception>
#include <iostream>

#include "app/frame_stats.hpp"
#include "app/run_modes.hpp"
#include "app/services.hpp"
#include "app/stage_painter.hpp"
#include "app/start_game.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/device/device.hpp"
#include "runtime/sdl/front_end.hpp"
#include "runtime/sdl/sdl_mixer_device.hpp"
#include "runtime/sound/null_sound_device.hpp"
#include "runtime/sound/sound_library.hpp"

namespace sf::app {
namespace {

void printFirstPictureTime() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  std::printf("first picture at %.3f ms\n", t.tv_sec * 1000.0 + t.tv_nsec / 1e6);
  std::fflush(stdout);
}

}  // namespace

int runWindow(const Options& options, const std::filesystem::path& assets) {
  rt::Runtime runtime(rt::ClockKind::Real);
  std::shared_ptr<rt::SoundDevice> audio = rt::sdl::SdlMixerDevice::open();
  if (!audio) audio = std::make_shared<rt::NullSoundDevice>(false);
  rt::SoundLibrary sounds(runtime, assets / "sounds", audio);
  // Decoding every sound first would delay the first picture; it happens beside the loading
  // screen instead.
  sounds.preloadInBackground();

  std::unique_ptr<rt::sdl::FrontEnd> window;
  try {
    rt::sdl::FrontEndOptions fo;
    fo.fullscreen = options.fullscreen;
    fo.motion = options.motion;
    window = std::make_unique<rt::sdl::FrontEnd>(runtime, fo);
  } catch (const std::exception& e) {
    std::cerr << "sugarfrost: " << e.what() << " (try --headless)\n";
    return 1;
  }
  window->setPainter(makeStagePainter(runtime.stage()));
  rt::DeviceServices device(runtime, options.device);
  Services services = makeServices(options, assets, sounds, device, false);
  auto game = startGame(runtime, services);
  if (!game) return 1;
  std::unique_ptr<FrameStats> stats;
  if (options.frameStats)
    stats = std::make_unique<FrameStats>(runtime, [&runtime] { return currentScreen(runtime); });
  // The first tick draws and shows its picture after its queued items, this one included; the
  // time it was shown is printed for start-up measurements.
  if (options.exitAfterFirstFrame)
    runtime.post([&runtime] {
      runtime.app().exit();
      runtime.setTickObserver([](double, double) { printFirstPictureTime(); });
    });
  window->run();
  if (stats) stats->print(std::cout);
  stats.reset();
  game.reset();
  sounds.stopAll();
  return 0;
}

}  // namespace sf::app
