// Text fields: box, formats, measures, character boundaries and drawing.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "runtime/text/text_field.hpp"

namespace rt {
namespace {

// Nine characters: five letters, a space and three letters. The mixed-direction test counts on
// this, since it finds the Arabic at indexes 4 to 12 of its sentence.
constexpr const char* kArabic = "\u0645\u0631\u062d\u0628\u0627 \u0628\u0643\u0645";  // مرحبا بكم
// 87 characters, wide enough at size 20 to overflow a box of 200 and to need more than two lines
// when wrapped there. The point lookup test also uses its index 40, which is the space after "in".
constexpr const char* kSentence =
    "Mix the flour, the sugar and the eggs in the big bowl, then bake the cake until golden.";

// The default format goes in before the text because setText gives new text the default format
// current at that moment. Multiline and word wrap are not touched here, so a test that needs
// wrapping must turn both on.
std::shared_ptr<TextField> makeField(const std::string& text, double size = 20, double w = 400,
                                     double h = 100) {
  auto f = std::make_shared<TextField>();
  f->setBoxSize(w, h);
  TextFormat fmt;
  fmt.size = size;
  f->setDefaultTextFormat(fmt);
  f->setText(text);
  return f;
}

// Both measures must grow strictly at each size step. The step from 12 to 12.5 would fail if sizes
// were rounded down to whole numbers, as both would then measure the same.
TEST(TextField, MeasuresGrowWithSize) {
  for (const char* text : {"Play", kArabic, "\u0e1c\u0e2a\u0e21\u0e41\u0e1b\u0e49\u0e07",
                           "\u5c0f\u9ea6\u7c89\u3068\u7802\u7cd6", "Two\nlines"}) {
    // Reset for each text, since only sizes of the same text are compared.
    double lastW = 0, lastH = 0;
    for (double size : {8.0, 12.0, 12.5, 20.0, 33.0, 48.0}) {
      auto f = makeField(text, size, 2000);
      EXPECT_GT(f->textWidth(), lastW) << text << " at " << size;
      EXPECT_GT(f->textHeight(), lastH) << text << " at " << size;
      lastW = f->textWidth();
      lastH = f->textHeight();
    }
  }
  // Bold Latin is wider.
  auto plain = makeField("Bake the cake", 30);
  auto bold = makeField("Bake the cake", 30);
  // Only bold is set, so the size of 30 given by the default format stays and the difference in
  // width comes from the weight alone.
  TextFormat b;
  b.bold = true;
  bold->setTextFormat(b);
  EXPECT_GT(bold->textWidth(), plain->textWidth());
}

// Wrapping needs both flags; the table goes through all four combinations and one alone leaves a
// single line.
TEST(TextField, WrapsOnlyWhenMultilineWithWordWrap) {
  struct Case {
    bool multiline, wrap;
    bool wraps;
  } cases[] = {
      {true, true, true}, {true, false, false}, {false, true, false}, {false, false, false}};
  for (const auto& c : cases) {
    auto f = makeField(kSentence, 20, 200);
    f->setMultiline(c.multiline);
    f->setWordWrap(c.wrap);
    if (c.wraps) {
      EXPECT_GT(f->numLines(), 2);
      // A wrapped line has the box less a gutter on each side to fill, not the full 200.
      EXPECT_LE(f->textWidth(), 200 - 2 * TextField::kGutter);
    } else {
      EXPECT_EQ(f->numLines(), 1);
      // Without wrapping the measure is that of the whole line; the box does not cap it.
      EXPECT_GT(f->textWidth(), 200);
    }
  }
  // Wrapping follows the box.
  auto f = makeField(kSentence, 20, 200);
  f->setMultiline(true);
  f->setWordWrap(true);
  // Both values are read before the box changes, so the later reads show that a new width leads to
  // a new layout and not to a stale measure.
  int narrow = f->numLines();
  double narrowHeight = f->textHeight();
  f->setBoxWidth(600);
  EXPECT_LT(f->numLines(), narrow);
  EXPECT_LT(f->textHeight(), narrowHeight);
  // A word wider than the box breaks inside.
  auto word = makeField("Supercalifragilistic", 30, 80);
  word->setMultiline(true);
  word->setWordWrap(true);
  EXPECT_GT(word->numLines(), 1);
  // Breaking only at spaces would leave this word as one line wider than the box.
  EXPECT_LE(word->textWidth(), 80 - 2 * TextField::kGutter);
}

TEST(TextField, LineBreaksAndEmptyText) {
  auto f = makeField("one\r\ntwo\rthree\nfour");
  // Each of the three kinds of line break is stored as a single newline, and the pair of carriage
  // return and newline counts as one break.
  EXPECT_EQ(f->text(), "one\ntwo\nthree\nfour");
  EXPECT_EQ(f->numLines(), 4);
  // Counted after the breaks are unified: 3 + 1 + 3 + 1 + 5 + 1 + 4 = 18, where the string passed
  // in has 19 characters.
  EXPECT_EQ(f->length(), 18);
  auto one = makeField("one");
  // With no leading, the height is the sum of equal line heights, with nothing added between lines
  // or for the gutter.
  EXPECT_NEAR(f->textHeight(), 4 * one->textHeight(), 1e-6);

  auto empty = makeField("");
  EXPECT_EQ(empty->textWidth(), 0);
  EXPECT_EQ(empty->textHeight(), 0);
  // Empty text still counts as one line although its height is zero, so the height can't be worked
  // out from numLines alone.
  EXPECT_EQ(empty->numLines(), 1);
  EXPECT_FALSE(empty->getCharBoundaries(0).has_value());
  EXPECT_EQ(empty->getCharIndexAtPoint({5, 5}), -1);
}

// Scaling the object changes width and height (300 * 2 = 600, 50 * 0.5 = 25) but not the box, the
// text measure or the bounds, which stay in the field's own coordinates.
TEST(TextField, BoxIsNotTheScale) {
  auto f = makeField("Scale me", 20, 300, 50);
  double w = f->textWidth();
  f->scaleX = 2;
  f->scaleY = 0.5;
  EXPECT_EQ(f->textWidth(), w);
  EXPECT_EQ(f->boxWidth(), 300);
  EXPECT_EQ(f->contentBounds(), (Rect{0, 0, 300, 50}));
  EXPECT_DOUBLE_EQ(f->width(), 600);
  EXPECT_DOUBLE_EQ(f->height(), 25);
  // Hit points are in unscaled local coordinates too. The right edge is outside: 299 hits and 300
  // does not.
  EXPECT_TRUE(f->contentHit({299, 49}));
  EXPECT_FALSE(f->contentHit({300, 10}));
  EXPECT_FALSE(f->contentHit({-1, 10}));
}

TEST(TextField, TextTakesTheDefaultFormatAndRangesTakeTheirOwn) {
  auto f = makeField("Hello world", 20);
  TextFormat big;
  big.size = 40;
  big.bold = true;
  // Ranges include their start and leave out their end, so 6 to 11 is exactly "world" in this text
  // of 11 characters.
  f->setTextFormat(big, 6, 11);
  EXPECT_EQ(f->getTextFormat(6, 11).size, 40.0);
  EXPECT_EQ(f->getTextFormat(0, 5).size, 20.0);
  // A member that differs within the range comes back unset: here one part is 20 and the other 40.
  EXPECT_FALSE(f->getTextFormat().size.has_value());
  EXPECT_EQ(f->getTextFormat().color, 0u);  // same everywhere
  // Unset members leave the text as it is.
  TextFormat red;
  red.color = 0xFF0000;
  f->setTextFormat(red);
  EXPECT_EQ(f->getTextFormat(6, 11).size, 40.0);
  EXPECT_EQ(f->getTextFormat().color, 0xFF0000u);
  // New text takes the default format again.
  f->setText("Again");
  EXPECT_EQ(f->getTextFormat().size, 20.0);
  EXPECT_EQ(f->getTextFormat().bold, false);
  EXPECT_EQ(f->getTextFormat().color, 0u);
  // Without text the format is the default one, filled in.
  f->setText("");
  TextFormat d = f->getTextFormat();
  EXPECT_EQ(d.size, 20.0);
  EXPECT_EQ(d.font, "");
  EXPECT_EQ(d.align, TextAlign::Left);
  // On empty text this must not leak into the default format, or the next read would give 40.
  f->setTextFormat(big);  // nothing to format
  EXPECT_EQ(f->getTextFormat().size, 20.0);
}

// Alignment belongs to a paragraph: formatting one character changes its whole line and leaves the
// neighbours alone. The lines start at 0, 11 and 23, with newlines at 10 and 22.
TEST(TextField, ParagraphFormatsCoverWholeParagraphs) {
  auto f = makeField("first line\nsecond line\nthird", 20, 400);
  TextFormat c;
  c.align = TextAlign::Center;
  f->setTextFormat(c, 13, 14);  // inside "second line"
  EXPECT_EQ(f->getTextFormat(11, 22).align, TextAlign::Center);
  EXPECT_EQ(f->getTextFormat(0, 10).align, TextAlign::Left);
  EXPECT_EQ(f->getTextFormat(23, 28).align, TextAlign::Left);
  // The centred line sits in the middle of the box.
  auto r = f->getCharBoundaries(11);
  auto last = f->getCharBoundaries(21);
  ASSERT_TRUE(r && last);
  // The mean of the line's left and right edges is its centre, and half of the 400 wide box is
  // 200.
  EXPECT_NEAR((r->x + last->right()) / 2, 200, 1.0);
}

TEST(TextField, LeadingAddsSpaceBetweenLines) {
  auto f = makeField("a\nb\nc", 20);
  double h = f->textHeight();
  TextFormat l;
  l.leading = 5;
  f->setTextFormat(l);
  // Three lines have two gaps, so leading of 5 adds 10; the last line adds none.
  EXPECT_NEAR(f->textHeight(), h + 10, 1e-6);
  // Indexes 0 and 2 are "a" and "b", as the newline takes index 1. The step between them is one
  // plain line, h / 3, plus the leading.
  EXPECT_NEAR(f->getCharBoundaries(2)->y - f->getCharBoundaries(0)->y, h / 3 + 5, 1e-6);
}

// Boundaries are in box coordinates, so they include the gutter, while textWidth does not. That is
// why the right edge of the last character is compared with the gutter plus the width.
TEST(TextField, CharBoundariesLeftToRight) {
  auto f = makeField("Hello world", 20, 400);
  double lastX = -1;
  for (int i = 0; i < f->length(); ++i) {
    auto r = f->getCharBoundaries(i);
    ASSERT_TRUE(r) << i;
    EXPECT_GT(r->x, lastX);
    EXPECT_GT(r->width, 0);
    EXPECT_NEAR(r->y, TextField::kGutter, 1e-9);
    lastX = r->x;
  }
  EXPECT_NEAR(f->getCharBoundaries(0)->x, TextField::kGutter, 0.5);
  EXPECT_NEAR(f->getCharBoundaries(10)->right(), TextField::kGutter + f->textWidth(), 0.5);
  EXPECT_FALSE(f->getCharBoundaries(-1));
  // Valid indexes run from 0 to 10; one below and one past the end both give no rectangle.
  EXPECT_FALSE(f->getCharBoundaries(11));

  // Centre and right alignment move the whole line.
  for (auto [align, expectLeft] :
       {std::pair{TextAlign::Center, (400 - f->textWidth()) / 2},
        std::pair{TextAlign::Right, 400 - TextField::kGutter - f->textWidth()}}) {
    // The centred start needs no gutter term because the two gutters cancel out: gutter + (400 - 2
    // * gutter - width) / 2 is (400 - width) / 2. On the right only one gutter counts.
    TextFormat a;
    a.align = align;
    f->setTextFormat(a);
    EXPECT_NEAR(f->getCharBoundaries(0)->x, expectLeft, 0.5);
  }
}

TEST(TextField, CharBoundariesOfWrappedLinesStepDown) {
  auto f = makeField(kSentence, 20, 200, 300);
  f->setMultiline(true);
  f->setWordWrap(true);
  auto first = f->getCharBoundaries(0);
  auto last = f->getCharBoundaries(f->length() - 1);
  ASSERT_TRUE(first && last);
  // All lines have the same format and no leading, so each step down equals the height of one
  // character rectangle.
  EXPECT_NEAR(last->y, first->y + (f->numLines() - 1) * first->height, 1.0);
  EXPECT_NEAR(last->bottom(), TextField::kGutter + f->textHeight(), 1.0);
  // And the point lookup finds the same characters.
  for (int i : {0, 5, 40, f->length() - 1}) {
    // The middle of the rectangle is used, since a point on an edge could belong to either
    // neighbour. Index 40 is a space, so blanks must be found as well.
    auto r = f->getCharBoundaries(i);
    EXPECT_EQ(f->getCharIndexAtPoint({r->x + r->width / 2, r->y + r->height / 2}), i);
  }
  EXPECT_EQ(f->getCharIndexAtPoint({1, 1}), -1);  // the gutter
}

TEST(TextField, CharBoundariesRightToLeft) {
  // A right-to-left paragraph runs from the right edge of the box: Left alignment mirrors.
  auto f = makeField(kArabic, 24, 400);
  auto first = f->getCharBoundaries(0);
  auto last = f->getCharBoundaries(f->length() - 1);
  ASSERT_TRUE(first && last);
  // Indexes follow reading order, not screen order: the first character has the largest x, and
  // later ones lie further left.
  EXPECT_GT(first->x, last->x);
  EXPECT_NEAR(first->right(), 400 - TextField::kGutter, 0.5);
  EXPECT_NEAR(last->x, 400 - TextField::kGutter - f->textWidth(), 0.5);
  for (int i = 1; i < f->length(); ++i)
    EXPECT_LE(f->getCharBoundaries(i)->right(), f->getCharBoundaries(i - 1)->x + 0.01) << i;

  // Arabic inside a left-to-right sentence runs backwards inside its run.
  auto mixed = makeField(std::string("Say ") + kArabic + " now", 24, 600);
  // Index 4 is the first Arabic character and 12 the last; 13 is the space after them and 14 the
  // "n" of "now".
  auto a0 = mixed->getCharBoundaries(4);
  auto a1 = mixed->getCharBoundaries(4 + 8);
  auto now = mixed->getCharBoundaries(4 + 9 + 1);
  ASSERT_TRUE(a0 && a1 && now);
  EXPECT_GT(a0->x, a1->x);
  // The sentence as a whole still runs left to right, so "now" lies to the right of the Arabic
  // run.
  EXPECT_GT(now->x, a0->x);
  EXPECT_NEAR(mixed->getCharBoundaries(0)->x, TextField::kGutter, 0.5);
}

TEST(TextField, ChangesAreSeenByRenderers) {
  auto f = makeField("abc");
  using Change = std::function<void(TextField&)>;
  // The changes are applied one after another to the same field. Each sets a value that differs
  // from the current one, by adding one, flipping a flag or giving new text, so a setter that
  // skips equal values still has to raise the version.
  Change changes[] = {
      [](TextField& t) { t.setText("abd"); },
      [](TextField& t) { t.setHtmlText("<b>x</b>"); },
      [](TextField& t) {
        TextFormat c;
        c.color = 0x00FF00;
        t.setTextFormat(c);
      },
      [](TextField& t) { t.setBoxWidth(t.boxWidth() + 1); },
      [](TextField& t) { t.setBoxHeight(t.boxHeight() + 1); },
      [](TextField& t) { t.setMultiline(!t.multiline()); },
      [](TextField& t) { t.setWordWrap(!t.wordWrap()); },
      [](TextField& t) { t.setLanguage("ja"); },
      [](TextField& t) { t.setBackground(0xFFFFFF); },
  };
  for (auto& change : changes) {
    auto before = f->contentVersion();
    change(*f);
    EXPECT_GT(f->contentVersion(), before);
  }
}

// Reading a measure again after other texts gives the same value (the cache keys on all of it).
TEST(TextField, MeasuresAreStableAcrossTexts) {
  auto f = makeField("Measure me", 20);
  double w1 = f->textWidth();
  f->setText("Something much longer than that");
  double w2 = f->textWidth();
  f->setText("Measure me");
  // Exact equality is meant: the same text and format must give the same number, not merely a
  // close one.
  EXPECT_EQ(f->textWidth(), w1);
  EXPECT_NE(w1, w2);
  TextFormat bold;
  bold.bold = true;
  f->setTextFormat(bold);
  EXPECT_NE(f->textWidth(), w1);
  auto g = makeField("Measure me", 20);
  (void)g->getCharBoundaries(0);  // a full layout, not the cache
  EXPECT_EQ(g->textWidth(), w1);
}

// Pixels: the text is drawn in its colour where its characters are, and nowhere outside the box.
TEST(TextField, DrawsInsideItsBox) {
  // The surface is larger than the fields drawn on it, so ink that strays out of a box lands on
  // pixels that can be counted.
  auto surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 220, 80);
  auto inked = [&](int x0, int y0, int x1, int y1) {
    // Cairo needs a flush before its pixels are read directly, and rows must be stepped by the
    // stride, which may exceed the width times four.
    cairo_surface_flush(surface);
    auto* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        std::uint32_t px;
        std::memcpy(&px, data + y * stride + x * 4, 4);
        // In ARGB32 the alpha is the top byte of the native 32-bit value. Faint antialiased edges
        // count as ink too.
        if ((px >> 24) > 0) ++n;
      }
    return n;
  };
  // Clears the whole surface first, so counts never include an earlier drawing. The shift by 10
  // puts the box's corner at (10, 10), leaving room to catch ink above and to the left of it.
  auto draw = [&](TextField& f) {
    cairo_t* cr = cairo_create(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_translate(cr, 10, 10);
    f.drawContent(cr);
    cairo_destroy(cr);
  };

  auto f = makeField("Hi", 40, 200, 60);
  TextFormat red;
  red.color = 0xFF0000;
  f->setTextFormat(red);
  draw(*f);
  auto a = f->getCharBoundaries(0), b = f->getCharBoundaries(1);
  // A pixel or two of margin allows for antialiasing and for cutting the coordinates down to
  // integers.
  int inside = inked(10 + static_cast<int>(a->x) - 1, 10 + static_cast<int>(a->y) - 1,
                     10 + static_cast<int>(b->right()) + 2, 10 + static_cast<int>(a->bottom()) + 2);
  EXPECT_GT(inside, 50);
  // The count for the whole surface equals that of the text area, so there is no ink anywhere
  // else.
  EXPECT_EQ(inked(0, 0, 220, 80), inside);
  // The ink is red.
  cairo_surface_flush(surface);
  auto* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  bool sawSolid = false;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 220; ++x) {
      std::uint32_t px;
      std::memcpy(&px, data + y * stride + x * 4, 4);
      // Only opaque pixels are compared: colours are stored multiplied by alpha, so a half covered
      // edge holds a darker red.
      if ((px >> 24) == 255) {
        sawSolid = true;
        EXPECT_EQ(px, 0xFFFF0000u);
      }
    }
  EXPECT_TRUE(sawSolid);

  // A long text is clipped to the box.
  auto clipped = makeField(kSentence, 40, 50, 20);
  // Text of size 40 can't fit a box of 50 by 20, so the clip has to cut it. The box covers x from
  // 10 to 60 and y from 10 to 30.
  draw(*clipped);
  EXPECT_GT(inked(10, 10, 60, 30), 0);
  EXPECT_EQ(inked(0, 0, 220, 80), inked(10, 10, 60, 30));

  // Background fills the box exactly.
  auto bg = makeField("", 20, 30, 15);
  bg->setBackground(0x0000FF);
  draw(*bg);
  // The empty text adds no ink and the box edges lie on whole pixels, so the count is exactly 450.
  EXPECT_EQ(inked(10, 10, 40, 25), 30 * 15);
  EXPECT_EQ(inked(0, 0, 220, 80), 30 * 15);
  cairo_surface_destroy(surface);
}

}  // namespace
}  // namespace rt

namespace rt {
namespace {

// Fields that would draw the same share a token (and so one picture); any difference that shows
// parts them, and changing one leaves the other's token as it was.
TEST(TextField, FieldsThatDrawTheSameShareTheirToken) {
  auto a = makeField("Sugarfrost", 40);
  auto b = makeField("Sugarfrost", 40);
  ASSERT_TRUE(a->sharedContent());
  EXPECT_EQ(a->sharedContent(), b->sharedContent());
  // Kept so that later tokens can be compared with the one from before any change.
  const auto held = a->sharedContent();

  const std::vector<std::pair<const char*, std::function<void(TextField&)>>> differences = {
      {"text", [](TextField& f) { f.setText("Sugarfrosts"); }},
      {"colour",
       [](TextField& f) {
         TextFormat t;
         t.color = 0xFF0000;
         f.setTextFormat(t);
       }},
      {"alignment",
       [](TextField& f) {
         TextFormat t;
         t.align = TextAlign::Center;
         f.setTextFormat(t);
       }},
      {"box", [](TextField& f) { f.setBoxSize(300, 100); }},
      {"background", [](TextField& f) { f.setBackground(0xFFFFFF); }},
      {"language", [](TextField& f) { f.setLanguage("ja"); }},
  };
  for (const auto& [what, change] : differences) {
    // A fresh field for each entry, so that one difference alone has to part the tokens.
    auto c = makeField("Sugarfrost", 40);
    change(*c);
    EXPECT_NE(c->sharedContent(), held) << what;
    EXPECT_EQ(a->sharedContent(), held) << what;
  }
  // Back to the same drawing: the same token again while it is held.
  b->setText("other");
  b->setText("Sugarfrost");
  EXPECT_EQ(b->sharedContent(), held);
}

}  // namespace
}  // namespace rt
