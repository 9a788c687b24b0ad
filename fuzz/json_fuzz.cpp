// Fuzzes the JSON reader and writer: any bytes give no value or a value within the depth limit
// that the writer writes and the reader reads back as the same value.
#include <cstdint>
#include <string_view>

#include "runtime/device/json.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto value = rt::parseJson(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!value) return 0;
  if (rt::jsonDepth(*value) > rt::kMaxJsonDepth) __builtin_trap();
  const auto text = rt::writeJson(*value);
  if (!text) __builtin_trap();
  const auto again = rt::parseJson(*text);
  if (!again || *again != *value) __builtin_trap();
  // The typed look-ups answer for any member of any type.
  if (value->is_object())
    for (auto it = value->begin(); it != value->end(); ++it) {
      (void)rt::jsonString(*value, it.key());
      (void)rt::jsonInt(*value, it.key());
      (void)rt::jsonNumber(*value, it.key());
      (void)rt::jsonBool(*value, it.key());
    }
  return 0;
}
