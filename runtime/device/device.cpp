/*
 * Builds the services of one run and makes the newest set reachable through a pointer. The members
 * are initialised in the order the class declares them, and that order matters: places, URL opener
 * and facts take values from the configuration, files and stores need the places, and the image
 * loader needs the HTTP client.
 */
#include "runtime/device/device.hpp"

#include <cstdlib>
#include <system_error>

#include "runtime/core/log.hpp"

namespace rt {
namespace {

// One pointer per thread: a set made on one thread is not seen by current() on another.
thread_local DeviceServices* currentServices = nullptr;

const char* realGetenv(const char* name) { return std::getenv(name); }

Places makePlaces(const DeviceArgs& args, const Config& config) {
  Places p(DeviceServices::resolveDataDir(args, config, realGetenv));
  p.setWritable(Place::Documents, config.documentsWritable);
  std::error_code ec;
  for (const auto& dir :
       {p.root(Place::App), p.root(Place::Documents), p.root(Place::User), p.storesDir()}) {
    // A folder that cannot be created is logged and the next one is still tried, so start-up goes
    // on.
    std::filesystem::create_directories(dir, ec);
    if (ec) log::write("[files] ", "cannot create " + dir.string() + ": " + ec.message());
  }
  return p;
}

}  // namespace

std::filesystem::path DeviceServices::resolveDataDir(const DeviceArgs& args, const Config& config,
                                                     const DeviceFacts::Getenv& getenv) {
  if (args.dataDir && !args.dataDir->empty()) return *args.dataDir;
  if (const char* env = getenv("SUGARFROST_DATA_DIR"); env && *env) return env;
  if (!config.dataDir.empty()) return config.dataDir;
  return Places::defaultDataDir();
}

std::filesystem::path DeviceServices::resolveConfigPath(const DeviceArgs& args) {
  if (args.configPath && !args.configPath->empty()) return *args.configPath;
  return Config::defaultPath();
}

DeviceServices::DeviceServices(Runtime& runtime, const DeviceArgs& args)
    : DeviceServices(runtime, Config::load(resolveConfigPath(args)), args) {}

// The initialisers read config_, not the parameter, which has already been moved from.
DeviceServices::DeviceServices(Runtime& runtime, Config config, const DeviceArgs& args)
    : config_(std::move(config)),
      places_(makePlaces(args, config_)),
      files_(places_),
      stores_(places_.storesDir()),
      http_(runtime),
      images_(http_),
      urls_(config_.openUrlSchemes),
      facts_(DeviceFacts::detect(config_, args)),
      network_(runtime),
      previous_(currentServices) {
  config_.registerSecrets();
  currentServices = this;
}

DeviceServices::~DeviceServices() {
  stores_.flushAll();
  // If A was made before B, ending B puts A back; ending A first leaves B current.
  if (currentServices == this) currentServices = previous_;
}

DeviceServices* DeviceServices::current() { return currentServices; }

}  // namespace rt
