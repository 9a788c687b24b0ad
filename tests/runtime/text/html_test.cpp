// The HTML subset of text fields and style sheets.
#include <gtest/gtest.h>

#include "runtime/text/html.hpp"

#include "runtime/text/text_field.hpp"

namespace rt {
namespace {

// The style sheet and default format are in place before the HTML is read. Text without markup
// therefore has size 20 and colour 0x333333, the values that the tests compare against.
std::shared_ptr<TextField> htmlField(const std::string& html,
                                     std::optional<StyleSheet> sheet = std::nullopt) {
  auto f = std::make_shared<TextField>();
  f->setBoxSize(600, 300);
  f->setMultiline(true);
  TextFormat def;
  def.size = 20;
  def.color = 0x333333;
  f->setDefaultTextFormat(def);
  f->setStyleSheet(std::move(sheet));
  f->setHtmlText(html);
  return f;
}

TEST(HtmlText, TagsGiveTextAndFormats) {
  // Offsets below count characters of the resulting text, with the end excluded: "Hi" is 0 to 2,
  // the line break is 8, "next" is 9 to 13 and "red" is 14 to 17.
  auto f = htmlField("<b>Hi</b> there<br>next <font color=\"#FF0000\" size=\"30\">red</font>");
  EXPECT_EQ(f->text(), "Hi there\nnext red");
  EXPECT_EQ(f->numLines(), 2);
  EXPECT_EQ(f->getTextFormat(0, 2).bold, true);
  EXPECT_EQ(f->getTextFormat(2, 8).bold, false);
  EXPECT_FALSE(f->getTextFormat(0, 8).bold.has_value());  // mixed
  TextFormat red = f->getTextFormat(14, 17);
  EXPECT_EQ(red.color, 0xFF0000u);
  EXPECT_EQ(red.size, 30.0);
  EXPECT_EQ(f->getTextFormat(9, 13).color, 0x333333u);
  EXPECT_EQ(f->getTextFormat(9, 13).size, 20.0);
}

// Paragraph breaks separate and do not terminate: a single paragraph gets no trailing break, while
// an empty one between two others leaves a blank line.
TEST(HtmlText, ParagraphsBreakAndAlign) {
  struct Case {
    const char* html;
    const char* text;
  } cases[] = {
      {"<p>a</p><p>b</p>", "a\nb"},
      {"<p>a</p><p></p><p>b</p>", "a\n\nb"},
      {"<div>a<p>b</p>c</div>", "a\nb\nc"},
      {"a<br/>b<br />c", "a\nb\nc"},
      {"<p>a</p>", "a"},
      {"<ul><li>one</li><li>two</li></ul>", "\u2022 one\n\u2022 two"},
  };
  for (const auto& c : cases) EXPECT_EQ(htmlField(c.html)->text(), c.text) << c.html;

  auto f = htmlField("<p align=\"center\">a</p><p align=\"right\">b</p><p>c</p>");
  EXPECT_EQ(f->getTextFormat(0, 1).align, TextAlign::Center);
  EXPECT_EQ(f->getTextFormat(2, 3).align, TextAlign::Right);
  EXPECT_EQ(f->getTextFormat(4, 5).align, TextAlign::Left);
  // A range that spans paragraphs aligned differently has no single answer, so the property comes
  // back unset.
  EXPECT_FALSE(f->getTextFormat(0, 5).align.has_value());
}

TEST(HtmlText, FontAttributes) {
  auto f = htmlField(
      "<font size=\"+4\">big</font><font size=\"-5\">small</font>"
      "<font face=\"Noto Sans, sans-serif\" color=\"#0f0\">face</font><i>it</i><u>un</u>");
  // A signed size is relative to the default of 20: "+4" gives 24 and "-5" gives 15.
  EXPECT_EQ(f->getTextFormat(0, 3).size, 24.0);
  EXPECT_EQ(f->getTextFormat(3, 8).size, 15.0);
  // Only the first name of a comma-separated face list is kept.
  EXPECT_EQ(f->getTextFormat(8, 12).font, "Noto Sans");
  // The three-digit form doubles each digit, so #0f0 reads as 00FF00.
  EXPECT_EQ(f->getTextFormat(8, 12).color, 0x00FF00u);
  EXPECT_EQ(f->getTextFormat(12, 14).italic, true);
  EXPECT_EQ(f->getTextFormat(14, 16).underline, true);
  EXPECT_EQ(f->getTextFormat(0, 3).font, "");
}

// Unknown entities and lone angle brackets stay as text, and unknown tags vanish but keep their
// content. The title, style and script contents are dropped. A ">" inside a quoted attribute must
// not end the tag.
TEST(HtmlText, EntitiesCommentsAndForeignMarkup) {
  struct Case {
    const char* html;
    const char* text;
  } cases[] = {
      {"&lt;3 &amp; caf&eacute; &#233;&#xE9; &nbsp;", "<3 & caf\u00e9 \u00e9\u00e9 \u00a0"},
      {"&bogus; & alone", "&bogus; & alone"},
      {"a<!-- hidden <b>x</b> -->b", "ab"},
      {"<!DOCTYPE html><html><head><title>T</title><style>p{}</style></head>"
       "<body><h1>Title</h1><script>var x = '<p>';</script><span>body</span></body></html>",
       "Title\nbody"},
      {"1 < 2 and 3 > 2", "1 < 2 and 3 > 2"},
      {"<custom foo='a>b'>kept</custom>", "kept"},
      {"\u00fcber \u0645\u0631\u062d\u0628\u0627", "\u00fcber \u0645\u0631\u062d\u0628\u0627"},
  };
  for (const auto& c : cases) EXPECT_EQ(htmlField(c.html)->text(), c.text) << c.html;
}

// The consent bar builds HTML from fitted plain text (with its line breaks) and a link.
TEST(HtmlText, EscapedPlainTextKeepsItsCharactersAndBreaks) {
  std::string plain = "Fish & chips <3\n\"quoted\" it's";
  // The link word "More" is four characters long, hence the range counted back from the end.
  auto f = htmlField(TextField::escapeHtml(plain) + " <a href=\"event:go\">More</a>");
  EXPECT_EQ(f->text(), plain + " More");
  EXPECT_EQ(f->numLines(), 2);
  EXPECT_EQ(f->getTextFormat(f->length() - 4, f->length()).url, "event:go");
}

TEST(HtmlText, WhiteSpaceIsKeptUnlessCondensed) {
  const char* html = "<p>one\n   two</p>\n<p>  three</p>";
  auto kept = htmlField(html);
  // The break between the two closing and opening tags is kept as text as well, which gives the
  // empty line. Condensed, that white space goes, along with the spaces before "three", and the
  // run inside the first paragraph becomes one space.
  EXPECT_EQ(kept->text(), "one\n   two\n\n  three");
  auto f = std::make_shared<TextField>();
  f->condenseWhite = true;
  f->setHtmlText(html);
  EXPECT_EQ(f->text(), "one two\nthree");
}

TEST(HtmlText, StyleSheetStylesTagsAndClasses) {
  StyleSheet sheet;
  ASSERT_TRUE(
      sheet.parseCSS("/* links */ a { font-weight: bold; color: #FF9715; }\n"
                     ".note, h2 { color:#00ff00; fontSize: 14px; font-style: italic }\n"
                     "p { text-align: center; }"));
  // In the resulting text the link covers 5 to 15, the line break is 15 and the styled "n" is 16
  // to 17. The span has two classes, of which only "note" has a rule.
  auto f = htmlField(
      "<p>Read <a href=\"event:hndShowPrivacy\">Learn More</a></p><p><span class=\"x "
      "note\">n</span></p>",
      sheet);
  EXPECT_EQ(f->text(), "Read Learn More\nn");
  TextFormat link = f->getTextFormat(5, 15);
  EXPECT_EQ(link.bold, true);
  EXPECT_EQ(link.color, 0xFF9715u);
  EXPECT_EQ(link.url, "event:hndShowPrivacy");
  EXPECT_EQ(f->getTextFormat(0, 4).bold, false);
  EXPECT_EQ(f->getTextFormat(0, 4).url, "");
  TextFormat note = f->getTextFormat(16, 17);
  EXPECT_EQ(note.color, 0x00FF00u);
  EXPECT_EQ(note.size, 14.0);
  EXPECT_EQ(note.italic, true);
  EXPECT_EQ(f->getTextFormat(0, 17).align, TextAlign::Center);

  // Setting a style directly, names case-insensitive.
  StyleSheet direct;
  TextFormat b;
  b.underline = true;
  direct.setStyle("A", b);
  EXPECT_EQ(direct.style("a")->underline, true);
  EXPECT_FALSE(direct.style("p").has_value());
  // A rule whose brace is never closed makes parseCSS report failure.
  EXPECT_FALSE(StyleSheet().parseCSS("a { color: red"));
}

// What the field reports back reads in to the same text and formats, character by character.
TEST(HtmlText, ReportedHtmlReadsBackToTheSameContent) {
  StyleSheet sheet;
  sheet.parseCSS("a { font-weight: bold; color: #FF9715; }");
  auto a = htmlField(
      "<p align='center'><b>Bold &amp; <i>both</i></b> plain</p><p></p>"
      "<textformat leading='6'><p><font face='Noto Sans' size='31' color='#123456'>x\"y</font> "
      "<a href='event:go'>link</a> \u0645\u0631\u062d\u0628\u0627</p></textformat>\n",
      sheet);
  // The second field gets the same style sheet, so any difference must come from the HTML that the
  // first one reported.
  auto b = htmlField(a->htmlText(), sheet);
  ASSERT_EQ(b->text(), a->text());
  // Compares one character at a time, because a wider range leaves mixed properties unset and
  // could hide a difference.
  for (int i = 0; i < a->length(); ++i)
    EXPECT_EQ(b->getTextFormat(i, i + 1), a->getTextFormat(i, i + 1)) << i;
  // The reported HTML must also be stable: reading it and reporting again gives the same string.
  EXPECT_EQ(b->htmlText(), a->htmlText());
  // The text ends with two empty paragraphs after the one with leading.
  EXPECT_EQ(a->getTextFormat(a->length() - 3, a->length() - 2).leading, 6.0);
  EXPECT_EQ(a->getTextFormat(0, 1).leading, 0.0);
}

// Parses, writes out and parses again, then compares characters. If toHtml wrote the carriage
// return as plain white space, the second reading could turn it into something else.
TEST(HtmlText, ACarriageReturnByEntityReadsBackAsItself) {
  text::detail::RichText rich, back;
  text::detail::parseHtml("a&#13;b", text::detail::CharStyle{}, nullptr, false, rich);
  text::detail::parseHtml(text::detail::toHtml(rich), text::detail::CharStyle{}, nullptr, false,
                          back);
  EXPECT_EQ(back.chars(), rich.chars());
}

}  // namespace
}  // namespace rt
