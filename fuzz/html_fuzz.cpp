// Fuzzes the HTML subset of text fields: any text gives rich text whose own HTML reads back as
// the same characters, with a style for each.
#include <cstdint>
#include <string_view>

#include "runtime/text/html.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view html(reinterpret_cast<const char*>(data), size);
  rt::text::detail::RichText rich;
  rt::text::detail::parseHtml(html, rt::text::detail::CharStyle{}, nullptr, size % 2 == 0, rich);
  const std::string again = rt::text::detail::toHtml(rich);
  rt::text::detail::RichText back;
  rt::text::detail::parseHtml(again, rt::text::detail::CharStyle{}, nullptr, false, back);
  if (back.chars() != rich.chars()) __builtin_trap();
  (void)rt::text::detail::parseColor(html);
  (void)rt::text::detail::parseNumber(html);
  return 0;
}
