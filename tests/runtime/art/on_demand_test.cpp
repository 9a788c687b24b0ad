// Art opened on demand: files read when their symbols are first needed, the rest on a thread.
#include <gtest/gtest.h>

#include <string>

#include "art_folder.hpp"
#include "runtime/art/doc.hpp"

namespace rt::art {
namespace {

bool throwsMentioning(const Library& lib, const std::string& symbol, const std::string& text) {
  try {
    lib.make(symbol);
  } catch (const ArtError& e) {
    if (std::string(e.what()).find(text) != std::string::npos) return true;
    ADD_FAILURE() << e.what();
  }
  return false;
}

TEST(ArtOnDemand, SymbolsFromFilesNotYetReadAreMadeAndBrokenFilesWaitUntilNeeded) {
  test::ArtFolder folder;
  folder.write("a/outer.art", R"({
  Outer: {kind: "animated", frames: 2, layers: [{keys: [{at: 1, symbol: "Inner", name: "in"}]}]},
})");
  folder.write("b/inner.art", R"({Inner: {kind: "sprite", children: [{symbol: "Dot", name: "d"}]},
  Dot: {kind: "shape", draw: [{circle: [0, 0, 5], fill: "#FF0000"}]}})");
  // Broken inside, but its top level reads: nothing asks for it, so nothing reports it.
  folder.write("c/broken.art",
               "{\n  Broken: {kind: \"sprite\", children: [{symbol: \"Nope\"}]},\n}");
  folder.write("c/user.art", R"({UsesBroken: {kind: "sprite", children: [{symbol: "Broken"}]}})");
  Library lib;
  ASSERT_TRUE(lib.open(folder.dir(), false).empty());
  EXPECT_EQ(lib.symbolNames(),
            (std::vector<std::string>{"Broken", "Dot", "Inner", "Outer", "UsesBroken"}));
  EXPECT_TRUE(lib.has("Broken"));
  EXPECT_FALSE(lib.has("Nope"));

  auto outer = lib.makeAs<AnimatedSprite>("Outer");
  auto inner = std::dynamic_pointer_cast<Sprite>(outer->getChildByName("in"));
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->symbol, "Inner");
  ASSERT_NE(inner->getChildByName("d"), nullptr);
  EXPECT_EQ(lib.symbol("Dot")->kind, Kind::Shape);

  // A broken file says where, each time it is asked for; so does a file placing its symbols.
  for (int i = 0; i < 2; ++i) {
    EXPECT_TRUE(throwsMentioning(lib, "Broken", "broken.art:2:48: unknown symbol 'Nope'"));
    EXPECT_TRUE(throwsMentioning(lib, "UsesBroken", "broken.art:2:48: unknown symbol 'Nope'"));
  }
  EXPECT_THROW(lib.symbol("Broken"), ArtError);
  EXPECT_NO_THROW(lib.make("Outer"));  // the good files go on working
  EXPECT_THROW(lib.make("Nope"), ArtError);
}

TEST(ArtOnDemand, ASymbolContainingItselfAcrossFilesIsAnError) {
  test::ArtFolder folder;
  folder.write("a.art", R"({A: {kind: "sprite", children: [{symbol: "B"}]}})");
  folder.write("b.art", R"({B: {kind: "sprite", children: [{symbol: "A"}]}})");
  folder.write("c.art", R"({C: {kind: "sprite"}})");
  Library lib;
  ASSERT_TRUE(lib.open(folder.dir(), false).empty());
  EXPECT_TRUE(throwsMentioning(lib, "B", "contains itself"));
  EXPECT_TRUE(throwsMentioning(lib, "A", "contains itself"));
  EXPECT_NO_THROW(lib.make("C"));
}

// The background thread reads what nobody asked for; a library dropped while it reads stops it
// (the sanitizer builds watch for races and leaks), and objects made before live on.
TEST(ArtOnDemand, BackgroundReadingAgreesWithTheCallerAndStopsWithTheLibrary) {
  test::ArtFolder folder;
  for (int i = 0; i < 60; ++i) {
    const std::string n = std::to_string(i);
    std::string text = "{S" + n + ": {kind: \"sprite\", children: [{symbol: \"D" + n + "\"}]},\n";
    text += " D" + n + ": {kind: \"shape\", draw: [";
    for (int k = 0; k < 40; ++k)
      text += "{circle: [" + std::to_string(k) + ", 0, 5], fill: \"#FF0000\"},";
    text += "]}}";
    folder.write("f" + std::to_string(100 + i) + ".art", text);
  }
  DisplayObjectPtr kept;
  for (int round = 0; round < 5; ++round) {
    Library lib;
    ASSERT_TRUE(lib.open(folder.dir()).empty());
    // Asked for from the end, the start and the middle while the thread works its way in.
    for (int i : {59, 0, 30, round}) {
      auto s = lib.makeAs<Sprite>("S" + std::to_string(i));
      ASSERT_EQ(s->numChildren(), 1);
      kept = s;
    }
  }
  EXPECT_EQ(kept->parent(), nullptr);
}

TEST(ArtDoc, TopLevelKeysSkimAsTheParserReads) {
  struct Case {
    const char* text;
    bool skims;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"\xEF\xBB\xBF// c\n{ A: {x: [1, {B: 2}], s: \"}{\\\"\"}, \"C.d\": 3, /* } */ E: [],}\n// "
       "end",
       true,
       {"A", "C.d", "E"}},
      {"{}", true, {}},
      {"{A: {}", false, {}},
      {"{A: 1} {B: 2}", false, {}},
      {"[1]", false, {}},
      {"{A: \"open}", false, {}},
      {"{A: [1}", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<doc::TopKey> keys;
    EXPECT_EQ(doc::topLevelKeys(c.text, keys), c.skims);
    if (!c.skims) continue;
    std::vector<std::string> names;
    for (auto& k : keys) names.push_back(k.name);
    EXPECT_EQ(names, c.keys);
    // Each key's position is where the parser puts it.
    doc::Node root;
    std::vector<Error> errors;
    auto file = std::make_shared<const std::string>("t.art");
    ASSERT_TRUE(doc::parse(c.text, file, root, errors));
    for (std::size_t i = 0; i < keys.size(); ++i) {
      Pos at = doc::positionOf(c.text, keys[i].offset, file);
      EXPECT_EQ(at.line, root.asObject()[i].keyPos.line);
      EXPECT_EQ(at.column, root.asObject()[i].keyPos.column);
    }
  }
}

}  // namespace
}  // namespace rt::art
