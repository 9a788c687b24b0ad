#include "privacy/notice_cleaning.hpp"
#include "privacy/literal_cleaning.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace sf::privacy {
namespace {

TEST(NoticeCleaning, EqualsTheLiteralRounds) {
  const struct {
    const char* text;
    int rounds;
  } cases[] = {
      {"", 500},
      {"no markup at all", 500},
      {"a  b\tc<br /><br />d<br />e", 500},
      {"<br  />", 500},                 // two spaces removed make a break
      {"<br /<br />>", 500},            // an erasure joins a new break across its seam
      {"<br /><br /><br /><br />", 1},  // one round: only the first of each
      {"x     y\t\t\tz", 2},            // more than the rounds allow stays
      {"head<body>kept</body>tail</body>", 500},
      {"no body end <body>rest", 500},
      {"</body> before <body>x</body>", 500},
      {"<b\tr /><br\t /><br /\t>", 500},
  };
  for (const auto& c : cases)
    EXPECT_EQ(cleanNotice(c.text, c.rounds), test::literalClean(c.text, c.rounds)) << c.text;
}

TEST(NoticeCleaning, EqualsTheLiteralRoundsOnRandomTexts) {
  const char* pieces[] = {" ", "  ", "\t", "<br />", "<br",     " />",          "/>",
                          "<", "x",  "\n", "<body>", "</body>", "<br /><br />", "é"};
  std::mt19937 random(7);
  for (int n = 0; n < 3000; ++n) {
    std::string s;
    const int count = static_cast<int>(random() % 60);
    for (int i = 0; i < count; ++i) s += pieces[random() % std::size(pieces)];
    const int rounds = static_cast<int>(random() % 12) + (n % 3 == 0 ? 500 : 0);
    ASSERT_EQ(cleanNotice(s, rounds), test::literalClean(s, rounds)) << "case " << n << ": " << s;
  }
}

}  // namespace
}  // namespace sf::privacy
