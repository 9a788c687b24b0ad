#pragma once
// The device options of the command line, for the front end to parse first:
//   --data-dir DIR   one folder holding the three file places and the stores for this run
//   --config FILE    the configuration file
//   --lang XX        the device language (overrides the locale and the configuration)
// "--name=value" works too. Everything else is left, in order, in `rest`.
#include <optional>
#include <string>
#include <vector>

namespace rt {

struct DeviceArgs {
  std::optional<std::string> dataDir;
  std::optional<std::string> configPath;
  std::optional<std::string> language;
  std::vector<std::string> rest;
  // Options given without their value (logged by parse()).
  std::vector<std::string> errors;

  static DeviceArgs parse(int argc, const char* const* argv);
  static DeviceArgs parse(const std::vector<std::string>& args);
};

}  // namespace rt
