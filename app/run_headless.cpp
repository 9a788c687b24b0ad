#include <malloc.h>
#include <time.h>

#include <cstdio>

#include <exception>
#include <iostream>

#include "app/autoplay.hpp"
#include "app/frame_stats.hpp"
#include "app/png_file.hpp"
#include "app/run_modes.hpp"
#include "app/script.hpp"
#include "app/services.hpp"
#include "app/stage_painter.hpp"
#include "app/start_game.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/device/device.hpp"
#include "runtime/sound/null_sound_device.hpp"
#include "runtime/sound/sound_library.hpp"
#include "runtime/tree/tree_dump.hpp"

namespace sf::app {
namespace {

void printFirstTickTime() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  std::printf("first tick at %.3f ms\n", t.tv_sec * 1000.0 + t.tv_nsec / 1e6);
  std::fflush(stdout);
}

}  // namespace

int runHeadless(const Options& options, const std::filesystem::path& assets) {
  // Dropped pictures go back to the system, as in the window (see runWindow), so a long run's
  // resident size is the game's and not a fragmented heap's.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  std::vector<ScriptAction> script;
  if (options.script) {
    auto read = readScript(*options.script);
    if (auto* err = std::get_if<ScriptError>(&read)) {
      std::cerr << "sugarfrost: " << err->message << "\n";
      return 2;
    }
    script = std::get<std::vector<ScriptAction>>(read);
  }
  rt::Runtime runtime(rt::ClockKind::Manual);
  rt::SoundLibrary sounds(runtime, assets / "sounds", std::make_shared<rt::NullSoundDevice>(false));
  rt::DeviceServices device(runtime, options.device);
  Services services = makeServices(options, assets, sounds, device, true);
  auto game = startGame(runtime, services);
  if (!game) return 1;
  // The painter is made when something is first drawn: a run that draws nothing (the start-up
  // timing) does not set up a renderer. Its first picture is spread over frames, as in the
  // window; a screenshot is always whole.
  StagePainter painter;
  auto paint = [&](bool whole) -> const rt::PixelBuffer& {
    if (!painter) painter = makeStagePainter(runtime.stage(), {}, true);
    return whole ? painter.whole() : painter();
  };
  // With frame statistics or rounds of autoplay every frame is drawn, as in the window.
  std::unique_ptr<FrameStats> stats;
  if (options.frameStats || options.autoplayRounds) runtime.setRenderer([&paint] { paint(false); });
  if (options.frameStats) {
    stats = std::make_unique<FrameStats>(runtime, [&runtime] { return currentScreen(runtime); });
  }
  int played = 0;  // the bot's verdict; the pictures are written either way
  if (options.autoplay) {
    AutoplayOptions ao;
    ao.recipes = *options.autoplay;
    ao.screenshots = options.screenshots;
    if (options.autoplayMotion == "sensor") ao.motion = bot::Motion::Sensor;
    ao.rounds = options.autoplayRounds;
    played = autoplay(runtime, ao, std::cout);
  }
  // The moment the first tick ended is printed for start-up measurements.
  if (options.exitAfterFirstFrame) {
    runtime.advanceFrames(1);
    printFirstTickTime();
  }
  double reached = runScript(runtime, script, runtime.nowMs() / 1000.0 + options.seconds);
  if (runtime.app().exitRequested()) std::cout << "the application ended at " << reached << " s\n";
  try {
    if (options.screenshot) {
      writePng(paint(true), *options.screenshot);
    }
    if (options.dumpTree) rt::tree::writeTreeJson(runtime.stage(), *options.dumpTree);
  } catch (const std::exception& e) {
    std::cerr << "sugarfrost: " << e.what() << "\n";
    return 1;
  }
  runtime.setRenderer({});
  if (stats) stats->print(std::cout);
  return played;
}

}  // namespace sf::app
