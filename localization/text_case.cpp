/*
 * Applies a case option to UTF-8 text with ICU's language-dependent mappings. The two whole-text
 * options convert the string in one go; the two first-letter options walk over its code points and
 * map single characters. An option it does not know gives the text back unchanged.
 */
#include "localization/text_case.hpp"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "runtime/core/utf8.hpp"

namespace sf::loc {
namespace {

icu::Locale localeOf(std::string_view tag) {
  if (tag.empty()) return icu::Locale::getRoot();
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale l = icu::Locale::forLanguageTag(
      icu::StringPiece(tag.data(), static_cast<int32_t>(tag.size())), status);
  // A tag that ICU rejects still gets its case changed, by the language-neutral rules.
  return U_FAILURE(status) ? icu::Locale::getRoot() : l;
}

icu::UnicodeString fromUtf8(std::string_view s) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

std::string toUtf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

// The capital of one character; it may be longer than one character ("ß" -> "SS").
std::u32string capital(char32_t c, const icu::Locale& locale) {
  icu::UnicodeString one(static_cast<UChar32>(c));
  return rt::decodeUtf8(toUtf8(one.toUpper(locale)));
}

std::string upFirst(std::string_view utf8, bool everyWord, const icu::Locale& locale) {
  // The added space makes the first character follow a space like any other word start. "ab cd"
  // becomes " ab cd", with word starts at 1 and 4: "Ab Cd" for every word, else "Ab cd".
  std::u32string in(1, U' ');
  in.append(rt::decodeUtf8(utf8));
  std::u32string out;
  out.reserve(in.size());
  bool done = false;
  for (std::size_t i = 0; i < in.size(); ++i) {
    // Looks at `in`, not `out`, because a capital may add more than one character and shift the
    // positions in `out`.
    bool startsWord = i > 0 && in[i - 1] == U' ' && in[i] != U' ';
    if (startsWord && !done) {
      out += capital(in[i], locale);
      done = !everyWord;
    } else {
      out.push_back(in[i]);
    }
  }
  // Drops the added space, which is there even for an empty text.
  return rt::encodeUtf8(std::u32string_view(out).substr(1));
}

}  // namespace

std::string applyCase(std::string_view utf8, std::string_view caseOption,
                      std::string_view languageTag) {
  if (caseOption == "caseUp") {
    icu::UnicodeString s = fromUtf8(utf8);
    return toUtf8(s.toUpper(localeOf(languageTag)));
  }
  // The whole string goes to ICU at once because some small letters depend on their neighbours,
  // such as the Greek final sigma.
  if (caseOption == "caseLow") {
    icu::UnicodeString s = fromUtf8(utf8);
    return toUtf8(s.toLower(localeOf(languageTag)));
  }
  if (caseOption == "caseUpFirst") return upFirst(utf8, false, localeOf(languageTag));
  if (caseOption == "caseUpFirstAll") return upFirst(utf8, true, localeOf(languageTag));
  return std::string(utf8);
}

}  // namespace sf::loc
