#pragma once
// Internal: the HTML subset of text fields, and the value syntax it shares with style sheets.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/text/rich_text.hpp"
#include "runtime/text/style_sheet.hpp"

namespace rt::text::detail {

std::string lowerAscii(std::string_view s);
// "#RRGGBB", "#RGB", "0xRRGGBB" or a few names ("black", "white", "red", ...).
std::optional<std::uint32_t> parseColor(std::string_view s);
// "12", "12.5px", "12pt".
std::optional<double> parseNumber(std::string_view s);
// Replaces character references (&amp; &#233; &#xE9; and common names); unknown ones stay.
std::u32string decodeEntities(std::u32string_view s);

// Appends the content of `html` to `out`, starting from `base`.
void parseHtml(std::string_view html, const CharStyle& base, const StyleSheet* sheet,
               bool condenseWhite, RichText& out);
// One <p> per paragraph, every run with its full format, so parseHtml reads it back as it was.
std::string toHtml(const RichText& text);

}  // namespace rt::text::detail
