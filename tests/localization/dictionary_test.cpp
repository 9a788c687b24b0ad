// Parsing of language files and look-up with the English fallback.
#include <gtest/gtest.h>

#include "localization/localization_dictionary.hpp"
#include "runtime/core/log.hpp"

namespace sf {
namespace {

// Redeclares three methods of the base as public, so that the tests can call the parser, the
// fallback set-up and the key check directly, without language files or a store.
class Table : public LocalizationDictionary {
 public:
  using LocalizationDictionary::checkForError;
  using LocalizationDictionary::parseAndFillDic;
  using LocalizationDictionary::reserveDictionary;
};

// `expected` is the whole table after parsing, so an entry too many fails as well as a missing
// one. Its map type has to be that of dic() for the two to be compared.
struct ParseCase {
  const char* name;
  std::string file;
  std::map<std::string, std::string, std::less<>> expected;
};

class ParseTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, ReadsEntriesAsTheFormatSays) {
  Table t;
  rt::log::startCapture();
  t.parseAndFillDic(GetParam().file);
  rt::log::stopCapture();
  EXPECT_EQ(t.dic(), GetParam().expected);
}

const std::string kBom = "\xEF\xBB\xBF";

// The parser drops the last character of each line, which is the \r of a CR LF break. With a bare
// LF a real character goes: "IDS_A=Play\n" gives "Pla", and é counts as one character. A line
// needs five characters, the dropped one included: "A=bc\r" is read, "A=b\r" and "A=bc" are
// skipped. A first character of space or a single slash also skips the line. A text over
// kMaxTextChars is left out whole, and the next line is still read.
INSTANTIATE_TEST_SUITE_P(
    Files, ParseTest,
    testing::Values(
        ParseCase{"CrLfKeepsWholeValue", kBom + "// x\r\nIDS_A=Play\r\n", {{"IDS_A", "Play"}}},
        ParseCase{"BareLfLosesLastCharacter",
                  "IDS_A=Play\nIDS_B=Stop\r\n",
                  {{"IDS_A", "Pla"}, {"IDS_B", "Stop"}}},
        ParseCase{"LastLineWithoutBreakLosesLastCharacter", "IDS_A=Play", {{"IDS_A", "Pla"}}},
        ParseCase{"FiveCharactersAreRead", "A=bc\r\n", {{"A", "bc"}}},
        ParseCase{"FourCharactersAreSkipped", "A=b\r\nA=bc\n", {}},
        ParseCase{"LastCharacterIsACodePoint", "IDS_A=café\n", {{"IDS_A", "caf"}}},
        ParseCase{"BackslashIsALineBreak", "IDS_A=two\\lines\r\n", {{"IDS_A", "two\nlines"}}},
        ParseCase{"LaterEntryWins", "IDS_A=first\r\nIDS_A=second\r\n", {{"IDS_A", "second"}}},
        ParseCase{"CommentAndSpaceLinesAreNeverEntries",
                  "// IDS_A=x\r\n IDS_B=y\r\n/IDS_C=z\r\nIDS_D=w\r\n",
                  {{"IDS_D", "w"}}},
        ParseCase{"KeyUpToFirstEqualsWithSpaces", "MY KEY=a=b\r\n", {{"MY KEY", "a=b"}}},
        ParseCase{
            "KeysAreCaseSensitive", "ids_a=x\r\nIDS_A=y\r\n", {{"ids_a", "x"}, {"IDS_A", "y"}}},
        ParseCase{"EmptyValueIsKept", "IDS_A=\r\n", {{"IDS_A", ""}}},
        ParseCase{"EqualsAsLastCharacterGivesEmptyValue", "IDS_A=\n", {{"IDS_A", ""}}},
        ParseCase{"LongestTextIsKept",
                  "IDS_A=" + std::string(LocalizationDictionary::kMaxTextChars, 'x') + "\r\n",
                  {{"IDS_A", std::string(LocalizationDictionary::kMaxTextChars, 'x')}}},
        ParseCase{"LongerTextIsLeftOut",
                  "IDS_A=" + std::string(LocalizationDictionary::kMaxTextChars + 1, 'x') +
                      "\r\nIDS_B=ok\r\n",
                  {{"IDS_B", "ok"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Parse, ALongTextIsReportedByItsLine) {
  Table t;
  rt::log::startCapture();
  t.parseAndFillDic("// x\r\nIDS_A=" + std::string(50'000'000, 'x') + "\r\n");
  EXPECT_NE(rt::log::stopCapture().find("text too long in line:2 (50000000 characters"),
            std::string::npos);
  EXPECT_TRUE(t.dic().empty());
}

// Lines are numbered from 1 and the comment counts, which puts the bad line at 3. Two entries in
// the table show that parsing went on to IDS_B.
TEST(Parse, LineWithoutEqualsIsReportedByItsNumberAndSkipped) {
  Table t;
  rt::log::startCapture();
  t.parseAndFillDic(kBom + "// head\r\nIDS_A=x y\r\nno sign here\r\nIDS_B=z\r\n");
  std::string log = rt::log::stopCapture();
  EXPECT_NE(log.find("[!!!LOCALISATION ERROR!!!] sign '=' not exist in line:3"), std::string::npos)
      << log;
  EXPECT_EQ(t.dic().size(), 2u);
}

TEST(Parse, RefillingEmptiesTheTableFirst) {
  Table t;
  t.parseAndFillDic("IDS_A=one\r\n");
  t.parseAndFillDic("IDS_B=two\r\n");
  EXPECT_EQ(t.dic().count("IDS_A"), 0u);
  EXPECT_EQ(*t.getTxt("IDS_B"), "two");
}

TEST(Parse, InvalidBytesBecomeReplacementCharacters) {
  Table t;
  // The literal is split because a hex escape takes in as many hex digits as follow: "\xFFb" would
  // be read as one escape. The expected text is split for the same reason.
  t.parseAndFillDic(
      "IDS_A=a\xFF"
      "b\r\n");
  EXPECT_EQ(*t.getTxt("IDS_A"),
            "a\xEF\xBF\xBD"
            "b");
}

// reserveDictionary fills the fallback and parseAndFillDic the table itself. An empty text counts
// as missing here, so IDS_B gives "Stop", and the miss is logged although the fallback has an
// answer. A key in neither table gives no value.
TEST(Lookup, FallsBackToEnglishForMissingAndEmptyTexts) {
  Table t;
  t.reserveDictionary("IDS_A=Play\r\nIDS_B=Stop\r\nIDS_C=Go\r\n");
  t.parseAndFillDic("IDS_A=Jouer\r\nIDS_B=\r\n");
  rt::log::startCapture();
  EXPECT_EQ(*t.getTxt("IDS_A"), "Jouer");
  EXPECT_EQ(*t.getTxt("IDS_B"), "Stop");
  EXPECT_EQ(*t.getTxt("IDS_C"), "Go");
  EXPECT_FALSE(t.getTxt("IDS_NONE").has_value());
  std::string log = rt::log::stopCapture();
  EXPECT_EQ(log.find("absent: IDS_A"), std::string::npos);
  EXPECT_NE(log.find("[!!!LOCALISATION ERROR!!!] ::getTxt text is absent: IDS_B"),
            std::string::npos);
  // A key missing from both tables is reported by each.
  auto first = log.find("::getTxt text is absent: IDS_NONE");
  ASSERT_NE(first, std::string::npos);
  EXPECT_NE(log.find("::getTxt text is absent: IDS_NONE", first + 1), std::string::npos);
}

// Without a fallback the two misses stay distinct: an empty value comes back as an empty text, an
// unknown key as no value at all.
TEST(Lookup, WithoutFallbackAnEmptyValueIsTheEmptyText) {
  Table t;
  t.parseAndFillDic("IDS_B=\r\n");
  rt::log::startCapture();
  EXPECT_EQ(t.getTxt("IDS_B"), std::optional<std::string>(""));
  EXPECT_EQ(t.getTxt("IDS_X"), std::nullopt);
  rt::log::stopCapture();
}

TEST(Lookup, ReserveDictionaryReplacesTheFallback) {
  Table t;
  t.reserveDictionary("IDS_A=old\r\n");
  t.reserveDictionary("IDS_B=new\r\n");
  rt::log::startCapture();
  EXPECT_FALSE(t.getTxt("IDS_A").has_value());
  EXPECT_EQ(*t.getTxt("IDS_B"), "new");
  rt::log::stopCapture();
}

// The log is compared whole, so the order of the messages is fixed too: the repeated IDS_A first,
// then IDS_C, which has no entry, then IDS_B, whose text is empty, and last IDS_EXTRA, which is
// not in the list.
TEST(CheckForError, ReportsDuplicatesAbsentAndUselessTexts) {
  Table t;
  t.parseAndFillDic("IDS_A=a\r\nIDS_B=\r\nIDS_EXTRA=x\r\n");
  rt::log::startCapture();
  t.checkForError({"IDS_A", "IDS_B", "IDS_A", "IDS_C"});
  std::string log = rt::log::stopCapture();
  const std::string p = "[!!!LOCALISATION ERROR!!!] ";
  EXPECT_EQ(log, p + "same constant value: IDS_A IDS_A\n" + p +
                     "text absent for constant: IDS_C\n" + p + "text absent for constant: IDS_B\n" +
                     p + "useless text: IDS_EXTRA\n");
}

}  // namespace
}  // namespace sf
