#pragma once
// UTF-8 to code points and back. Code points are the unit that text fields index by.
#include <string>
#include <string_view>

namespace rt {

// Each invalid sequence (overlong forms, surrogates, values past U+10FFFF, cut sequences)
// becomes one U+FFFD, so the result is always valid.
std::u32string decodeUtf8(std::string_view bytes);
std::string encodeUtf8(std::u32string_view chars);
void appendUtf8(std::string& out, char32_t c);

}  // namespace rt
