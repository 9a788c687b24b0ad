// The fast fitting against the literal one: the same size, the same line breaks and the
// same position, for every language, on fields of several shapes.
#include <gtest/gtest.h>

#include "literal_fit.hpp"
#include "loc_fixture.hpp"
#include "localization/language_rows.hpp"
#include "runtime/core/container.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/utf8.hpp"
#include "runtime/text/measure.hpp"

#include <cmath>
#include <random>

namespace sf {
namespace {

using L = LocalizationGAMETITLE;

struct Shape {
  const char* name;
  double w, h, size;
  int lines;
  double scaleX = 1;
  bool wraps = false;
  bool longTexts = false;  // also the 250-character sentence
};

const Shape kShapes[] = {
    {"banner", 900, 150, 48, 3, 1, false, true},
    {"button", 300, 60, 30, 1},
    {"caption", 200, 120, 28, 2},
    {"tiny", 110, 40, 24, 1},
    {"squeezed", 420, 100, 32, 2, 0.75},
    {"tall", 250, 260, 40, 5, 1, false, true},
    {"wrapping", 300, 120, 30, 2, 1, true},
};

const std::vector<std::string>& kTextKeys = L::shownKeys();

std::shared_ptr<rt::TextField> fieldOf(const Shape& s, rt::Sprite& parent) {
  auto f = test::artField(s.w, s.h, s.size, 300);
  if (s.wraps) {
    f->setMultiline(true);
    f->setWordWrap(true);
  }
  parent.addChild(f);
  return f;
}

// Sentences of about 250 characters: the language's own texts one after another.
std::string sentenceOf(L& table) {
  std::u32string s;
  for (int round = 0; s.size() < 250; ++round) {
    for (const std::string& key : kTextKeys) {
      if (!s.empty()) s += U' ';
      s += rt::decodeUtf8(*table.getTxt(key));
    }
  }
  s.resize(250);
  if (s.back() == U' ') s.back() = U'.';
  return rt::encodeUtf8(s);
}

class Oracle : public testing::TestWithParam<std::size_t> {
 protected:
  void SetUp() override { rt::log::setQuiet(true); }
  void TearDown() override { rt::log::setQuiet(false); }
};

TEST_P(Oracle, FastFittingEqualsTheLiteralOne) {
  test::Device device;
  L table(device.services());
  test::pick(table, *device.picker, GetParam());
  const std::string language = table.langNow()->iconLabel;

  std::vector<std::string> texts;
  for (const std::string& key : kTextKeys) texts.push_back(*table.getTxt(key));
  texts.push_back(*table.getTxt(L::IDS_TR_RATE_US) + "\n" + *table.getTxt(L::IDS_TR_NOT_NOW));
  texts.push_back(rt::encodeUtf8(U"!!!IDS_TR_MISSING_KEY!!!"));
  // A word too wide after a line break: the last space lies on the line before.
  texts.push_back(*table.getTxt(L::IDS_TR_YES) + " " + *table.getTxt(L::IDS_TR_NO) +
                  "\nSupercalifragilisticexpialidocious");
  const std::string sentence = sentenceOf(table);

  for (const Shape& shape : kShapes) {
    std::vector<std::string> all = texts;
    if (shape.longTexts) all.push_back(sentence);
    for (const std::string& text : all) {
      auto parentA = std::make_shared<rt::Sprite>(), parentB = std::make_shared<rt::Sprite>();
      parentA->scaleX = parentB->scaleX = shape.scaleX;
      auto a = fieldOf(shape, *parentA), b = fieldOf(shape, *parentB);
      const int start = static_cast<int>(shape.size);
      table.writeInArea(*a, text, shape.lines, start, true, false, true);
      oracle::LiteralFit lit =
          oracle::writeInArea(*b, text, shape.lines, start, true, table.sizeAdditive());
      SCOPED_TRACE(language + " " + shape.name + " \"" + text + "\"");
      EXPECT_EQ(a->text(), b->text());
      EXPECT_EQ(a->getTextFormat().size, b->getTextFormat().size);
      EXPECT_EQ(a->getTextFormat().size, lit.size);
      EXPECT_EQ(a->y, b->y);
      EXPECT_EQ(a->numLines(), b->numLines());
    }
  }
}

// Boxes exactly as wide as a prefix of the text: each decision of the line count lies on the
// limit, where joining forms, clusters and kerning decide.
TEST_P(Oracle, DecisionsOnTheLimitFollowTheLiteralRule) {
  test::Device device;
  L table(device.services());
  test::pick(table, *device.picker, GetParam());
  for (const char* key : {L::IDS_TR_CHOOSE_RECIPE, L::IDS_TR_RATE_US, L::IDS_TR_PLAY_AGAIN,
                          L::IDS_TR_EXIT_THE_GAME}) {
    const std::u32string text = rt::decodeUtf8(*table.getTxt(key));
    rt::text::TextStyle style;
    style.size = 30;
    style.bold = true;
    for (std::size_t i = 1; i <= text.size(); ++i) {
      const double prefix = rt::text::measure(rt::encodeUtf8(text.substr(0, i)), style).width;
      for (double w : {std::floor(prefix), std::floor(prefix) - 1}) {
        Shape shape{"edge", w, 200, 30, 3};
        auto parentA = std::make_shared<rt::Sprite>(), parentB = std::make_shared<rt::Sprite>();
        auto a = fieldOf(shape, *parentA), b = fieldOf(shape, *parentB);
        table.writeInArea(*a, rt::encodeUtf8(text), 3, 30, true, false, true);
        oracle::writeInArea(*b, rt::encodeUtf8(text), 3, 30, true, table.sizeAdditive());
        SCOPED_TRACE(table.langNow()->iconLabel + " width " + std::to_string(w) + " \"" +
                     rt::encodeUtf8(text) + "\"");
        EXPECT_EQ(a->text(), b->text());
        EXPECT_EQ(a->getTextFormat().size, b->getTextFormat().size);
        EXPECT_EQ(a->y, b->y);
      }
    }
  }
}

#if defined(__SANITIZE_ADDRESS__)
// A sanitized literal fit takes seconds a language: one language of each script here (English,
// Russian, Arabic, Japanese, Korean, Thai, Hindi); the release build's run covers all 27.
#define SF_ORACLE_LANGUAGES testing::Values<std::size_t>(0, 2, 4, 13, 17, 20, 25)
#else
#define SF_ORACLE_LANGUAGES testing::Range<std::size_t>(0, 27)
#endif
INSTANTIATE_TEST_SUITE_P(AllLanguages, Oracle, SF_ORACLE_LANGUAGES, [](const auto& info) {
  return std::to_string(info.param) + "_" + std::string(kLanguageRows[info.param].suffix);
});

}  // namespace
}  // namespace sf

namespace sf {
namespace {

// Tabs stand at tab stops, so their width depends on where the line starts: the fast
// fitting must not take it from the whole text's shaping.
TEST(OracleTabs, TextsWithTabsFitAsTheLiteralOne) {
  rt::log::setQuiet(true);
  test::Device device;
  L table(device.services());
  std::mt19937 random(14);
  for (std::size_t row : {0u, 10u, 13u, 18u, 20u}) {
    test::pick(table, *device.picker, row);
    std::u32string words;
    for (const std::string& key : kTextKeys) words += rt::decodeUtf8(*table.getTxt(key)) + U' ';
    for (int n = 0; n < 20; ++n) {
      // A run of the language's words with tabs put in at random places.
      std::size_t from = random() % words.size(), len = 6 + random() % 60;
      std::u32string t = words.substr(from, len);
      for (int k = 0; k < 1 + static_cast<int>(random() % 3); ++k)
        t.insert(t.begin() + static_cast<long>(random() % (t.size() + 1)), U'\t');
      const Shape& shape = kShapes[random() % std::size(kShapes)];
      auto parentA = std::make_shared<rt::Sprite>(), parentB = std::make_shared<rt::Sprite>();
      parentA->scaleX = parentB->scaleX = shape.scaleX;
      auto a = fieldOf(shape, *parentA), b = fieldOf(shape, *parentB);
      const int start = static_cast<int>(shape.size);
      const std::string text = rt::encodeUtf8(t);
      table.writeInArea(*a, text, shape.lines, start, true, false, true);
      oracle::writeInArea(*b, text, shape.lines, start, true, table.sizeAdditive());
      SCOPED_TRACE(std::string(shape.name) + " \"" + text + "\"");
      EXPECT_EQ(a->text(), b->text());
      EXPECT_EQ(a->getTextFormat().size, b->getTextFormat().size);
      EXPECT_EQ(a->y, b->y);
    }
  }
  rt::log::setQuiet(false);
}

}  // namespace
}  // namespace sf
