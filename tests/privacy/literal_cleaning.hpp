#pragma once
// The notice cleaning done literally, round by round: the oracle of the tests, the fuzz target
// and the benchmark.
#include <string>
#include <string_view>

#include "privacy/notice_cleaning.hpp"

namespace sf::privacy::test {

inline std::string literalClean(std::string s, int rounds) {
  auto replaceFirst = [&s](std::string_view what, std::string_view with) {
    auto at = s.find(what);
    if (at != std::string::npos) s.replace(at, what.size(), with);
  };
  for (int i = 0; i < rounds; ++i) {
    replaceFirst("  ", "");
    replaceFirst("\t", "");
    replaceFirst("<br /><br />", "<br />");
    replaceFirst("<br />", "");
  }
  return std::string(bodyPart(s));
}

}  // namespace sf::privacy::test
