// The window module's entry point, called by the executable (window_module.hpp).
#include "app/run_modes.hpp"
#include "app/window_module.hpp"

extern "C" __attribute__((visibility("default"))) int sugarfrost_run_window(
    int interface, const sf::app::Options* options, const char* assets) {
  if (interface != sf::app::kWindowInterface) return sf::app::kWindowInterfaceMismatch;
  return sf::app::runWindow(*options, assets);
}
