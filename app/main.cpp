// sugarfrost: the game in a window, or headless for tests and pictures.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/asset_paths.hpp"
#include "app/options.hpp"
#include "app/run_modes.hpp"
#include "app/window_module.hpp"
#include "runtime/art/error.hpp"
#include "runtime/core/log.hpp"

// Here exit code 2 stands for a bad command line or no assets folder, found before a run starts,
// and 1 for art that cannot be read; otherwise the chosen run's own result is passed on.
int main(int argc, char** argv) {
  using namespace sf::app;
  auto deviceArgs = rt::DeviceArgs::parse(std::vector<std::string>(argv + 1, argv + argc));
  if (!deviceArgs.errors.empty()) {
    std::cerr << "sugarfrost: " << deviceArgs.errors.front() << " needs a value\n" << usage();
    return 2;
  }
  auto parsed = parseOptions(deviceArgs.rest);
  if (auto* err = std::get_if<OptionsError>(&parsed)) {
    std::cerr << "sugarfrost: " << err->message << "\n" << usage();
    return 2;
  }
  Options options = std::get<Options>(parsed);
  // parseOptions builds a fresh Options with an empty device part, so the arguments split off
  // above are put back here.
  options.device = deviceArgs;
  if (options.help) {
    std::cout << usage();
    return 0;
  }
  if (options.logFile) rt::log::setFile(options.logFile->string());
  auto assets = options.assets ? std::optional(*options.assets)
                               : findAssets(executablePath(argc > 0 ? argv[0] : nullptr));
  if (!assets) {
    std::cerr << "sugarfrost: no assets folder found; give one with --assets DIR\n";
    return 2;
  }
  // A configuration path from the arguments wins, then the environment variable, which counts even
  // when set to nothing. Only without both is one searched for from the assets folder, and finding
  // none is no error.
  if (!options.device.configPath && !std::getenv("SUGARFROST_CONFIG"))
    if (auto config = findConfig(*assets)) options.device.configPath = config->string();
  // Art is read as it is needed: a broken file is reported when its art is first made.
  try {
    return options.headless ? runHeadless(options, *assets) : openWindow(options, *assets);
  } catch (const rt::art::ArtError& e) {
    std::cerr << "sugarfrost: " << e.what() << "\n";
    return 1;
  }
}
