// The case options of text placement.
#include <gtest/gtest.h>

#include "localization/text_case.hpp"

namespace sf::loc {
namespace {

// One row of the table: applyCase gets `text`, `option` and the language tag, and must return
// `expected`. `name` becomes part of the test's name, so it must be unique in the suite and hold
// only letters, digits or underscores.
struct CaseCase {
  const char* name;
  const char* text;
  const char* option;
  const char* tag;
  const char* expected;
};

class CaseTest : public testing::TestWithParam<CaseCase> {};

TEST_P(CaseTest, MapsLetters) {
  const CaseCase& c = GetParam();
  EXPECT_EQ(applyCase(c.text, c.option, c.tag), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Options, CaseTest,
    testing::Values(
        CaseCase{"UpAll", "Loading...", "caseUp", "en", "LOADING..."},
        CaseCase{"UpCyrillic", "Загрузка...", "caseUp", "ru", "ЗАГРУЗКА..."},
        CaseCase{"UpTurkishDottedI", "tarif seç", "caseUp", "tr", "TARİF SEÇ"},
        CaseCase{"UpNeutralI", "tarif", "caseUp", "en", "TARIF"},
        CaseCase{"UpSharpS", "Spaß", "caseUp", "de", "SPASS"},
        CaseCase{"UpLeavesScriptsWithoutCase", "กำลังโหลด", "caseUp", "th", "กำลังโหลด"},
        CaseCase{"LowAll", "PLAY Again", "caseLow", "en", "play again"},
        CaseCase{"LowTurkishDotlessI", "IŞIK", "caseLow", "tr", "ışık"},
        CaseCase{"NoChangesNothing", "mIxEd", "caseNo", "en", "mIxEd"},
        CaseCase{"UnknownOptionChangesNothing", "mIxEd", "shout", "en", "mIxEd"},
        CaseCase{"UpFirstOnlyFirstWord", "exit the game?", "caseUpFirst", "en", "Exit the game?"},
        CaseCase{"UpFirstAfterLeadingSpaces", "  exit now", "caseUpFirst", "en", "  Exit now"},
        CaseCase{"UpFirstKeepsOtherCapitals", "voulez-vous QUITTER", "caseUpFirst", "fr",
                 "Voulez-vous QUITTER"},
        CaseCase{"UpFirstAccented", "écran", "caseUpFirst", "fr", "Écran"},
        CaseCase{"UpFirstTurkish", "işte", "caseUpFirst", "tr", "İşte"},
        CaseCase{"UpFirstAllEveryWord", "play  the game", "caseUpFirstAll", "en", "Play  The Game"},
        CaseCase{"UpFirstAllOnlyAfterSpaces", "one-two\nthree", "caseUpFirstAll", "en",
                 "One-two\nthree"},
        CaseCase{"UpFirstEmpty", "", "caseUpFirst", "en", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sf::loc
