#pragma once
// The one UTF-8 helper: to code points and back, and a strict check. Code points are the
// unit that text fields and language files count by.
#include <string>
#include <string_view>

namespace rt {

// Each invalid sequence (overlong forms, surrogates, values past U+10FFFF, cut sequences)
// becomes one U+FFFD, so the result is always valid.
std::u32string decodeUtf8(std::string_view bytes);
std::string encodeUtf8(std::u32string_view chars);
void appendUtf8(std::string& out, char32_t c);
// Strict check: no overlong forms, no surrogates, nothing above U+10FFFF, nothing cut.
bool isValidUtf8(std::string_view bytes);

}  // namespace rt
