// Fuzzes the privacy server's zone answer: any bytes give no answer or one whose texts are
// valid UTF-8 within their caps.
#include <cstdint>
#include <string_view>

#include "privacy/zone_answer.hpp"
#include "runtime/core/utf8.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto a =
      sf::privacy::parseZoneAnswer(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!a) return 0;
  for (const std::string* s : {&a->text_msg, &a->learn_more_msg, &a->okay_button_msg})
    if (!rt::isValidUtf8(*s) || rt::decodeUtf8(*s).size() > sf::privacy::kMaxMessageChars)
      __builtin_trap();
  return 0;
}
