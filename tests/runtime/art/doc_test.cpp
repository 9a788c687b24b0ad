/*
 * Checks the reader for the JSON-like text of art files. Each test passes text to parse(), which
 * fills a Node tree on success or a list of errors on failure. Positions are checked as closely as
 * values, since loader messages are built on them; lines and columns start at 1.
 */
#include "runtime/art/doc.hpp"

#include <gtest/gtest.h>

namespace rt::art::doc {
namespace {

auto fileName() { return std::make_shared<const std::string>("t.art"); }

TEST(ArtDoc, ReadsJsonWithCommentsTrailingCommasAndBareKeys) {
  Node root;
  std::vector<Error> errors;
  ASSERT_TRUE(parse(R"(// a comment
{
  bare: 1.5e2, /* a block
  comment */ "quoted key": [true, false, null, -0.25,],
  Cremolo.level1: "caf\u00e9 \ud83c\udf70 \"q\" \\ \n",
})",
                    fileName(), root, errors))
      << describe(errors);
  ASSERT_TRUE(root.isObject());
  EXPECT_EQ(root.find("bare")->value->asNumber(), 150);
  EXPECT_EQ(root.find("bare")->keyPos.line, 3);
  EXPECT_EQ(root.find("bare")->keyPos.column, 3);
  const Array& list = root.find("quoted key")->value->asArray();
  ASSERT_EQ(list.size(), 4u);
  EXPECT_TRUE(list[0].asBool());
  EXPECT_TRUE(list[2].isNull());
  EXPECT_EQ(list[3].asNumber(), -0.25);
  // The block comment above spans two lines, so this only comes out as 4 if newlines inside
  // comments are counted.
  EXPECT_EQ(list[3].pos.line, 4);
  EXPECT_EQ(root.find("Cremolo.level1")->value->asString(),
            "caf\xC3\xA9 \xF0\x9F\x8D\xB0 \"q\" \\ \n");
}

TEST(ArtDoc, ColumnsCountCharactersNotBytes) {
  Node root;
  std::vector<Error> errors;
  ASSERT_TRUE(parse("{\"\xC3\xA9\xC3\xA9\": 1, b: 2}", fileName(), root, errors));
  // Each two-byte letter counts once, which puts b at column 11; counting bytes would give 13.
  EXPECT_EQ(root.find("b")->keyPos.column, 11);
}

struct SyntaxCase {
  const char* text;
  int line, column;
  const char* message;
};

// Unclosed strings and comments are reported where they open, not where the text runs out; a
// missing comma is reported at the token found in its place.
TEST(ArtDoc, SyntaxErrorsNameLineAndColumn) {
  const SyntaxCase cases[] = {
      {"{a: 1,\n b: }", 2, 5, "expected a value"},
      {"{a: 1\n b: 2}", 2, 2, "expected ',' or '}'"},
      {"{a: [1, 2\n}", 2, 1, "expected ',' or ']'"},
      {"{a: \"open\n}", 1, 5, "unterminated string"},
      {"{a: 1, a: 2}", 1, 8, "duplicate key 'a' (first at line 1)"},
      {"{a: yes}", 1, 5, "unexpected word 'yes'"},
      {"{a: 01}", 1, 5, "malformed number"},
      {"{a: \"\\q\"}", 1, 6, "unknown escape"},
      {"{a: 1} x", 1, 8, "unexpected text after the end"},
      {"/* never closed\n{}", 1, 1, "unterminated /* comment"},
      {"", 1, 1, "the file is empty"},
      {"{a: \"\\ud800\"}", 1, 6, "surrogate"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Node root;
    std::vector<Error> errors;
    EXPECT_FALSE(parse(c.text, fileName(), root, errors));
    // The parser stops at the first syntax error.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].file, "t.art");
    EXPECT_EQ(errors[0].line, c.line);
    EXPECT_EQ(errors[0].column, c.column);
    EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].message;
  }
}

TEST(ArtDoc, RunawayNestingIsAnErrorNotACrash) {
  std::string deep(10000, '[');
  Node root;
  std::vector<Error> errors;
  EXPECT_FALSE(parse(deep, fileName(), root, errors));
  // No bracket is closed, so the one error must come from the depth limit, before the end of the
  // text is reached.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].message.find("too deep"), std::string::npos);
}

}  // namespace
}  // namespace rt::art::doc
