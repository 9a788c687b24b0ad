/*
 * Sorts the arguments into known options and the rest in one left-to-right pass. A missing value
 * is noted and the pass goes on; the notes are logged together at the end.
 */
#include "runtime/device/command_line.hpp"

#include "runtime/core/log.hpp"

namespace rt {

DeviceArgs DeviceArgs::parse(int argc, const char* const* argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  return parse(args);
}

DeviceArgs DeviceArgs::parse(const std::vector<std::string>& args) {
  DeviceArgs out;
  struct Option {
    const char* name;
    std::optional<std::string> DeviceArgs::*field;
  };
  static const Option kOptions[] = {{"--data-dir", &DeviceArgs::dataDir},
                                    {"--config", &DeviceArgs::configPath},
                                    {"--lang", &DeviceArgs::language}};
  // The index also moves inside the loop, when an option takes the next argument as its value. A
  // repeated option keeps the last value.
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool matched = false;
    for (const auto& opt : kOptions) {
      const std::string name = opt.name;
      if (a == name) {
        matched = true;
        if (i + 1 < args.size())
          out.*opt.field = args[++i];
        else
          out.errors.push_back(name + " needs a value");
      } else if (a.rfind(name + "=", 0) == 0) {
        matched = true;
        // "--lang=de" is cut at 7 and gives "de"; "--lang=" gives an empty string, which still
        // counts as set.
        out.*opt.field = a.substr(name.size() + 1);
      }
      if (matched) break;
    }
    if (!matched) out.rest.push_back(a);
  }
  for (const auto& e : out.errors) log::write("[args] ", e);
  return out;
}

}  // namespace rt
