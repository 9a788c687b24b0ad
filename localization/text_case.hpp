#pragma once
// The case options of text placement.
//   "caseUp"          all capitals
//   "caseLow"         all small letters
//   "caseUpFirst"     the first letter of the text (after any leading spaces) in capitals
//   "caseUpFirstAll"  the first letter of every space-separated word in capitals
//   anything else     unchanged ("caseNo")
// Letters are mapped by the rules of `languageTag` (BCP 47; empty: language-neutral), so
// Turkish "i" becomes "İ". Only U+0020 separates words; letters that are not capitalised
// stay as they are.
#include <string>
#include <string_view>

namespace sf::loc {

std::string applyCase(std::string_view utf8, std::string_view caseOption,
                      std::string_view languageTag);

}  // namespace sf::loc
