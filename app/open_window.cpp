/*
 * Opens the game window through a module loaded at run time, reached only by a looked-up symbol.
 * Loading, lookup and the interface check come in that order; a failure at any of them prints its
 * reason with a hint at --headless and gives 1.
 */
#include <iostream>
#include <variant>

#include "app/window_module.hpp"
#include "runtime/device/modules.hpp"

namespace sf::app {

int openWindow(const Options& options, const std::filesystem::path& assets) {
  constexpr int kNoModule = 1;
  // It calls into the executable: a module of another build must fail before it runs.
  auto loaded = rt::loadModule(kWindowModuleFile, rt::Binding::Now);
  if (auto* why = std::get_if<std::string>(&loaded)) {
    std::cerr << "sugarfrost: the window cannot open: " << *why << " (try --headless)\n";
    return kNoModule;
  }
  const auto& module = std::get<rt::Module>(loaded);
  auto entry = reinterpret_cast<WindowEntry>(module.symbol(kWindowEntry));
  if (!entry) {
    std::cerr << "sugarfrost: the window cannot open: " << module.path() << " has no "
              << kWindowEntry << " (try --headless)\n";
    return kNoModule;
  }
  // The mismatch value shares this int with the run's exit codes, so no run may end with it.
  const int result = entry(kWindowInterface, &options, assets.c_str());
  if (result == kWindowInterfaceMismatch) {
    std::cerr << "sugarfrost: the window cannot open: " << module.path()
              << " belongs to another build of the game (try --headless)\n";
    return kNoModule;
  }
  return result;
}

}  // namespace sf::app
