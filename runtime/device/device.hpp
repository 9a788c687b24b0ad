#pragma once
// Every device service of one run, set up from the command line, the environment and the
// configuration file. The front end makes one after the runtime; game code reaches it through
// DeviceServices::current().
//
// Data folder: --data-dir DIR, else $SUGARFROST_DATA_DIR, else the configuration's dataDir, else
// Places::defaultDataDir(). Configuration: --config FILE, else $SUGARFROST_CONFIG, else the
// project's config/sugarfrost.json.
#include <filesystem>

#include "runtime/device/command_line.hpp"
#include "runtime/device/config.hpp"
#include "runtime/device/device_facts.hpp"
#include "runtime/device/files.hpp"
#include "runtime/device/http.hpp"
#include "runtime/device/image_loader.hpp"
#include "runtime/device/network_monitor.hpp"
#include "runtime/device/places.hpp"
#include "runtime/device/store.hpp"
#include "runtime/device/url_opener.hpp"

namespace rt {

class Runtime;

class DeviceServices {
 public:
  DeviceServices(Runtime& runtime, const DeviceArgs& args);
  DeviceServices(Runtime& runtime, Config config, const DeviceArgs& args);
  // Flushes every dirty store.
  ~DeviceServices();
  DeviceServices(const DeviceServices&) = delete;
  DeviceServices& operator=(const DeviceServices&) = delete;

  // The most recently made one that still lives.
  static DeviceServices* current();

  const Config& config() const { return config_; }
  Places& places() { return places_; }
  Files& files() { return files_; }
  StoreRegistry& stores() { return stores_; }
  HttpClient& http() { return http_; }
  ImageLoader& images() { return images_; }
  UrlOpener& urls() { return urls_; }
  DeviceFacts& facts() { return facts_; }
  NetworkMonitor& network() { return network_; }

  static std::filesystem::path resolveDataDir(const DeviceArgs& args, const Config& config,
                                              const DeviceFacts::Getenv& getenv);
  static std::filesystem::path resolveConfigPath(const DeviceArgs& args);

 private:
  Config config_;
  Places places_;
  Files files_;
  StoreRegistry stores_;
  HttpClient http_;
  ImageLoader images_;
  UrlOpener urls_;
  DeviceFacts facts_;
  NetworkMonitor network_;
  DeviceServices* previous_ = nullptr;
};

}  // namespace rt
