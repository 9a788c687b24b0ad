#pragma once
// UTF-8 <-> code points. Language files and texts count characters as code points, the unit
// text fields index by.
#include <string>
#include <string_view>

namespace sf::loc {

// Invalid bytes each become U+FFFD, so the result is always valid.
std::u32string decodeUtf8(std::string_view bytes);
std::string encodeUtf8(std::u32string_view chars);
void appendUtf8(std::string& out, char32_t c);

}  // namespace sf::loc
