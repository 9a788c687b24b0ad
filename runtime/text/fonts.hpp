#pragma once
// Which installed face draws which script. Fontconfig's own first guess is never relied on
// (it picks a Latin face with a few Arabic glyphs for Arabic): every run of text names its
// family explicitly.
//
// Per script: Arabic "Noto Sans Arabic UI", Hebrew "Noto Sans Hebrew", Thai "Noto Looped Thai UI",
// Devanagari "Noto Sans Devanagari UI", Han, kana, Hangul and Bopomofo "Noto Sans CJK JP / KR /
// SC / TC / HK" by language (text with kana counts as Japanese, with Hangul as Korean),
// Cyrillic, Greek and other scripts "Noto Sans", Latin the rounded UI face. A family named by
// the text comes first for every script it covers. A face is used for a language only if
// fontconfig says it covers that language's letters; otherwise the next choice is.
#include <string>
#include <string_view>

namespace rt::text {

inline constexpr const char* kUiFamily = "Comfortaa";
inline constexpr const char* kFallbackFamily = "Noto Sans";

// The language of the interface, as a BCP 47 tag ("en", "ar", "zh-CN", "ja", "pt-BR"). It
// picks faces (Chinese, Japanese and Korean share code points) and the shaping rules
// for fields that have no language of their own. Default "en".
void setLanguage(std::string_view tag);
const std::string& language();

// Loads fontconfig's configuration and matches the interface face for `language` on a thread
// of its own (together about 10 to 15 ms), so that the first text laid out does not pay for
// them. The first text call after it waits until it has ended; until then nothing else may
// use Pango or fontconfig.
void warmUp(std::string_view language);

// Whether fontconfig has a face of exactly this family.
bool familyInstalled(std::string_view family);
// Whether the family's faces cover the language's letters, by fontconfig's orthographies.
bool familyCoversLanguage(std::string_view family, std::string_view language);

// The family that draws the main script of `sample` (the first letter's script) in
// `language`, given the family the text asks for (empty: none).
std::string familyFor(std::string_view sample, std::string_view language,
                      std::string_view requested = {});

}  // namespace rt::text
