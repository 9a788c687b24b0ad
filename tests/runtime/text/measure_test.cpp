// Measuring without a field agrees with fields, and advances add up to the measured width.
#include <gtest/gtest.h>

#include <numeric>

#include "runtime/text/measure.hpp"
#include "runtime/text/rich_text.hpp"
#include "runtime/text/text_field.hpp"

namespace rt {
namespace {

const char* const kSamples[] = {
    "Mix the flour, sugar and eggs, then bake the cake!",
    "\u0627\u062e\u0644\u0637 \u0627\u0644\u062f\u0642\u064a\u0642 "
    "\u0648\u0627\u0644\u0633\u0643\u0631",                                             // Arabic
    "\u0e1c\u0e2a\u0e21\u0e41\u0e1b\u0e49\u0e07 \u0e19\u0e49\u0e33\u0e15\u0e32\u0e25",  // Thai
                                                                                        // with
                                                                                        // marks
    "\u0906\u091f\u093e, \u091a\u0940\u0928\u0940 "
    "\u0915\u094d\u0937\u0924\u094d\u0930\u093f\u092f",              // Devanagari conjuncts
    "\u5c0f\u9ea6\u7c89\u3068\u7802\u7cd6\u3092\u6df7\u305c\u3066",  // Japanese
};

TEST(Measure, AgreesWithTextFields) {
  for (const char* s : kSamples) {
    for (bool bold : {false, true}) {
      text::TextStyle st;
      st.size = 27;
      st.bold = bold;
      auto f = std::make_shared<TextField>();
      f->setBoxSize(150, 400);
      TextFormat fmt;
      fmt.size = 27;
      fmt.bold = bold;
      f->setDefaultTextFormat(fmt);
      f->setText(s);
      auto m = text::measure(s, st);
      EXPECT_EQ(m.width, f->textWidth()) << s;
      EXPECT_EQ(m.height, f->textHeight()) << s;
      EXPECT_EQ(m.lines, 1);
      f->setMultiline(true);
      f->setWordWrap(true);
      auto wrapped = text::measure(s, st, 150 - 2 * TextField::kGutter);
      EXPECT_EQ(wrapped.width, f->textWidth()) << s;
      EXPECT_EQ(wrapped.lines, f->numLines()) << s;
      EXPECT_GT(wrapped.lines, 1) << s;
    }
  }
}

TEST(Measure, KeyCoversEveryInput) {
  text::TextStyle base;
  base.size = 20;
  auto w = [](const char* s, text::TextStyle st, double wrap = 0) {
    return text::measure(s, st, wrap);
  };
  auto ref = w("Cake and cream", base);
  text::TextStyle bigger = base, bold = base, family = base;
  bigger.size = 21;
  bold.bold = true;
  family.family = "Noto Sans";
  EXPECT_NE(w("Cake and cream", bigger).width, ref.width);
  EXPECT_NE(w("Cake and cream", bold).width, ref.width);
  EXPECT_NE(w("Cake and cream", family).width, ref.width);
  EXPECT_NE(w("Cake and creams", base).width, ref.width);
  EXPECT_EQ(w("Cake and cream", base, 80).lines, 3);      // "cream" alone is 64 wide
  EXPECT_EQ(w("Cake and cream", base).width, ref.width);  // and back again
  EXPECT_EQ(text::measure("", base).height, 0);
  EXPECT_EQ(text::measure("a\nb", base).lines, 2);
}

TEST(Measure, AdvancesSumToTheWidth) {
  for (const char* s : kSamples) {
    text::TextStyle st;
    st.size = 30;
    auto adv = text::advances(s, st);
    EXPECT_EQ(adv.size(), rt::decodeUtf8(s).size()) << s;
    double sum = std::accumulate(adv.begin(), adv.end(), 0.0);
    EXPECT_NEAR(sum, text::measure(s, st).width, 0.01) << s;
    for (double a : adv) EXPECT_GE(a, 0) << s;
  }
  // Marks and the later parts of conjuncts give their width to the cluster's first character.
  text::TextStyle st;
  st.size = 30;
  auto thai = text::advances("\u0e01\u0e34", st);  // กิ: a base and a vowel mark
  ASSERT_EQ(thai.size(), 2u);
  EXPECT_GT(thai[0], 0);
  EXPECT_EQ(thai[1], 0);
  auto ksha = text::advances("\u0915\u094d\u0937", st);  // क्ष: one conjunct of three
  ASSERT_EQ(ksha.size(), 3u);
  EXPECT_GT(ksha[0], 0);
  EXPECT_EQ(ksha[1] + ksha[2], 0);
}

// Summing the advances of a prefix predicts its measured width closely: what a fast fitter needs.
TEST(Measure, PrefixAdvancesPredictPrefixWidths) {
  const std::string s = "Keep the sugar and flour in the cupboard next to the big bowl";
  text::TextStyle st;
  st.size = 24;
  st.bold = true;
  auto adv = text::advances(s, st);
  double sum = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    sum += adv[i];
    if (s[i] == ' ' || i + 1 == s.size()) {
      EXPECT_NEAR(sum, text::measure(s.substr(0, i + 1), st).width, 1.0) << s.substr(0, i + 1);
    }
  }
}

// A face is made ready one step a call, and only once: another text in the same face and
// script is ready at once, while a second script in the text needs its own steps.
TEST(Prepare, StepsOnceThroughEachNewFace) {
  text::TextStyle st;
  st.size = 18;
  st.italic = true;  // a face no other test here lays out first
  st.language = "he";
  int steps = 0;
  while (!text::prepare("\u05e2\u05d1\u05e8\u05d9\u05ea", st) && steps < 10) ++steps;
  EXPECT_GE(steps, 2);
  EXPECT_LE(steps, 4);
  EXPECT_TRUE(text::prepare("\u05e9\u05dc\u05d5\u05dd", st));
  EXPECT_FALSE(text::prepare(
      "\u05e9\u05dc\u05d5\u05dd \u0395\u03bb\u03bb\u03b7\u03bd\u03b9\u03ba\u03ac", st));
  EXPECT_TRUE(text::prepare("", st));
}

}  // namespace
}  // namespace rt
