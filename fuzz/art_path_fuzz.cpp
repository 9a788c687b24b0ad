// Fuzzes the outline path syntax of art files: any text gives finite operations or an error
// inside the text.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "runtime/art/path_syntax.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<rt::art::PathSyntaxError> error;
  const auto ops = rt::art::parsePath(text, error);
  if (error) {
    if (error->offset > size || error->message.empty()) __builtin_trap();
    return 0;
  }
  for (const auto& op : ops)
    for (double v : op.v)
      if (!std::isfinite(v)) __builtin_trap();
  return 0;
}
