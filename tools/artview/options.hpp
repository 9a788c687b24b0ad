#pragma once
// Command line of artview.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace artview {

struct Options {
  std::string symbol;
  int frame = 1;
  std::string label;  // instead of frame, when set
  double scale = 1;
  std::string out;
  bool sheet = false;
  int step = 1;
  bool stage = false;  // draw on a 1280 x 768 stage at the symbol's own position
  int ticks = 0;       // play this many display frames on the stage first (nested clips too)
  bool list = false;
  std::string artDir;
  std::optional<std::uint32_t> background = 0xFFFFFFFF;  // plain ARGB; none: transparent
};

extern const char* const kUsage;

// Fills `o` from argv; on a mistake returns false with a message in `error`.
bool parseOptions(const std::vector<std::string>& args, Options& o, std::string& error);

}  // namespace artview
