/*
 * Checks that JSON from outside can be parsed, queried and written without an exception or runaway
 * recursion. Failures show up as empty optionals, both from parseJson() and writeJson() and from
 * the typed look-ups that read members of a parsed value.
 */
#include "runtime/device/json.hpp"

#include <gtest/gtest.h>

namespace rt {
namespace {

TEST(Json, ParseNeverThrows) {
  for (const char* bad : {"", "{", "{\"a\":}", "[1,2", "nul", "{\"a\":1} trailing", "\"\xFF\"",
                          "{\"a\":\"\\ud800\"}"})
    EXPECT_FALSE(parseJson(bad).has_value()) << bad;
  auto ok = parseJson(R"({"success":true,"master_id":12,"banners":{"total":2,"games":[]}})");
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(jsonBool(*ok, "success"), true);
  EXPECT_EQ(jsonInt(*ok, "master_id"), 12);
  EXPECT_EQ(jsonInt(*jsonMember(*ok, "banners"), "total"), 2);
}

// The writer recurses once per level: nothing deeper than the limit is read or written.
TEST(Json, NestingIsLimitedBothWays) {
  // Alternates arrays and objects from the outside in, so nested(3) gives [{"k":[1]}]. The
  // innermost scalar adds no level, which is why jsonDepth() of the result equals depth.
  auto nested = [](std::size_t depth, const char* inner = "") {
    std::string s;
    for (std::size_t i = 0; i < depth; ++i) s += i % 2 ? "{\"k\":" : "[";
    s += *inner ? inner : "1";
    for (std::size_t i = depth; i-- > 0;) s += i % 2 ? "}" : "]";
    return s;
  };
  EXPECT_TRUE(parseJson(nested(kMaxJsonDepth)).has_value());
  EXPECT_EQ(jsonDepth(*parseJson(nested(kMaxJsonDepth))), kMaxJsonDepth);
  for (std::size_t depth : {kMaxJsonDepth + 1, std::size_t{75000}})
    EXPECT_FALSE(parseJson(nested(depth)).has_value()) << depth;
  EXPECT_FALSE(parseJson(std::string(100000, '[')).has_value());
  // Brackets inside strings are text, not nesting.
  EXPECT_TRUE(parseJson("[\"" + std::string(10000, '[') + "\\\"\"]").has_value());

  // Built in memory from the inside out, this value bypasses the parser's limit, so writeJson()
  // has to refuse it by its own check.
  json deep = 1;
  for (int i = 0; i < 75000; ++i) deep = json::array({std::move(deep)});
  EXPECT_EQ(jsonDepth(deep), 75000u);
  EXPECT_FALSE(writeJson(deep).has_value());
  EXPECT_TRUE(writeJson(*parseJson(nested(kMaxJsonDepth))).has_value());
}

TEST(Json, TypedLookUpsAnswerAbsentForTheWrongType) {
  // A float with a whole value reads as an integer, so 2.0 gives 2, while 2.5 and the out-of-range
  // 1e30 give nothing. Null counts as a wrong type, and looking into an array is answered like a
  // missing member.
  auto v = *parseJson(R"({"s":"x","b":false,"i":3,"f":2.0,"g":2.5,"big":1e30,"n":null})");
  EXPECT_EQ(jsonString(v, "s"), "x");
  EXPECT_FALSE(jsonString(v, "i").has_value());
  EXPECT_FALSE(jsonBool(v, "s").has_value());
  EXPECT_EQ(jsonInt(v, "f"), 2);
  EXPECT_FALSE(jsonInt(v, "g").has_value());
  EXPECT_FALSE(jsonInt(v, "big").has_value());
  EXPECT_EQ(jsonNumber(v, "i"), 3.0);
  EXPECT_FALSE(jsonString(v, "n").has_value());
  EXPECT_FALSE(jsonString(v, "missing").has_value());
  EXPECT_FALSE(jsonString(json::array(), "s").has_value());
}

TEST(Json, WritingInvalidUtf8DoesNotThrow) {
  // The text ends in a lead byte without its continuation. What replaces it is left open; the
  // output only has to parse again.
  json v = {{"title", std::string("caf\xC3")}};
  std::string text;
  EXPECT_NO_THROW(text = writeJson(v).value());
  EXPECT_TRUE(parseJson(text).has_value());
  EXPECT_EQ(writeJson(json{{"a", 1}}), std::string(R"({"a":1})"));
}

}  // namespace
}  // namespace rt
