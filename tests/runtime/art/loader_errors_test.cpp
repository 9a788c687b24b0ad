// Mistakes in art files are reported with file and line, and fail the load.
#include <gtest/gtest.h>

#include "art_folder.hpp"

namespace rt::art {
namespace {

// One mistake and the report it must produce. The files are pairs of relative path and text,
// written next to kGood; the message is a part of the expected text, not the whole of it.
struct BadArt {
  const char* title;
  std::vector<std::pair<std::string, std::string>> files;
  const char* file;  // the file the error names
  int line;
  const char* message;
};

// The bad cases lean on this file: many of them place Dot, so that their only mistake is the
// intended one, and the hint for 'Dott' needs Dot to exist. Both tests also use its symbols to see
// what a mistake elsewhere does to a good file.
const char* kGood = R"({
  Dot: {kind: "shape", draw: [{circle: [0, 0, 5], fill: "#FF0000"}]},
  Holder: {kind: "sprite", children: [{symbol: "Dot", name: "dot"}]},
})";

std::vector<BadArt> cases() {
  return {
      {"unknown symbol",
       {{"a.art", "{\n  Box: {kind: \"sprite\",\n    children: [{symbol: \"Dott\"}]},\n}"}},
       "a.art",
       3,
       "unknown symbol 'Dott' (did you mean 'Dot'?)"},
      {"unknown symbol in a layer of another file",
       {{"z/b.art",
         "{\n  Anim: {kind: \"animated\", frames: 4, layers: [\n    {keys: [\n      {at: 1, "
         "symbol: \"Nope\"}]}]},\n}"}},
       "b.art",
       4,
       "unknown symbol 'Nope'"},
      {"bad field: wrong type",
       {{"a.art",
         "{\n  A: {kind: \"sprite\", children: [\n    {symbol: \"Dot\",\n     x: \"ten\"}]},\n}"}},
       "a.art",
       4,
       "'x' must be a number, not a string"},
      {"bad field: unknown choice",
       {{"a.art", "{\n  T: {kind: \"text\", align: \"middle\"},\n}"}},
       "a.art",
       2,
       "'align' must be one of left, center, right"},
      {"bad field: colour",
       {{"a.art",
         "{\n  S: {kind: \"shape\", draw: [\n    {rect: [0, 0, 4, 4], fill: \"red\"}]},\n}"}},
       "a.art",
       3,
       "must be a colour"},
      {"bad field: alpha out of range",
       {{"a.art", "{\n  A: {kind: \"sprite\", children: [{symbol: \"Dot\", alpha: 2}]},\n}"}},
       "a.art",
       2,
       "'alpha' runs from 0 to 1"},
      {"bad field: kind",
       {{"a.art", "{\n\n  K: {kind: \"movie\"},\n}"}},
       "a.art",
       3,
       "'kind' must be one of animated, sprite, shape, text, image"},
      {"missing kind", {{"a.art", "{\n  K: {frames: 3},\n}"}}, "a.art", 2, "needs a kind"},
      {"bad path",
       {{"a.art",
         "{\n  P: {kind: \"shape\", draw: [\n    {path: \"M 0 0 L 5 X\", fill: \"#000\"}]},\n}"}},
       "a.art",
       3,
       "bad path: expected a number"},
      {"duplicate symbol name across files",
       {{"a.art", "{\n  Twice: {kind: \"sprite\"},\n}"},
        {"b.art", "{\n\n  Twice: {kind: \"sprite\"},\n}"}},
       "b.art",
       3,
       "duplicate symbol name 'Twice' (first defined at"},
      {"duplicate key",
       {{"a.art", "{\n  A: {kind: \"sprite\",\n      kind: \"animated\"},\n}"}},
       "a.art",
       3,
       "duplicate key 'kind'"},
      {"duplicate instance name on one frame",
       {{"a.art",
         "{\n  A: {kind: \"sprite\", children: [\n    {symbol: \"Dot\", name: \"d\"},\n    "
         "{symbol: \"Dot\", name: \"d\"}]},\n}"}},
       "a.art",
       4,
       "duplicate instance name 'd' on frame 1"},
      {"unknown key with a hint",
       {{"a.art",
         "{\n  A: {kind: \"sprite\", children: [\n    {symbol: \"Dot\", rotaton: 2}]},\n}"}},
       "a.art",
       3,
       "unknown key 'rotaton' in child (did you mean 'rotation'?)"},
      {"unknown key in a symbol",
       {{"a.art", "{\n  A: {kind: \"animated\",\n    frame: 3},\n}"}},
       "a.art",
       3,
       "unknown key 'frame' in symbol 'A' (did you mean 'frames'?)"},
      {"keyframe out of range",
       {{"a.art",
         "{\n  A: {kind: \"animated\", frames: 10, layers: [{keys: [\n    {at: 1, symbol: "
         "\"Dot\"},\n    {at: 11, empty: true}]}]},\n}"}},
       "a.art",
       4,
       "frame 11 is out of range (the symbol has 10 frames)"},
      {"label out of range",
       {{"a.art", "{\n  A: {kind: \"animated\", frames: 10,\n    labels: {end: 12}},\n}"}},
       "a.art",
       3,
       "frame 12 is out of range"},
      {"frames on a sprite",
       {{"a.art", "{\n  A: {kind: \"sprite\",\n    frames: 3},\n}"}},
       "a.art",
       3,
       "a sprite has one frame"},
      {"keyframes out of order",
       {{"a.art",
         "{\n  A: {kind: \"animated\", layers: [{keys: [\n    {at: 5, symbol: \"Dot\"},\n    {at: "
         "3, x: 1}]}]},\n}"}},
       "a.art",
       4,
       "increasing frame order"},
      {"tween with nothing to go to",
       {{"a.art",
         "{\n  A: {kind: \"animated\", frames: 9, layers: [{keys: [\n    {at: 1, symbol: \"Dot\", "
         "tween: true},\n    {at: 5, empty: true}]}]},\n}"}},
       "a.art",
       3,
       "'tween: true' needs a later keyframe"},
      {"continuing keyframe with nothing before it",
       {{"a.art",
         "{\n  A: {kind: \"animated\", frames: 9, layers: [{keys: [\n    {at: 2, x: 5}]}]},\n}"}},
       "a.art",
       3,
       "this keyframe places nothing"},
      {"empty keyframe with more",
       {{"a.art",
         "{\n  A: {kind: \"animated\", frames: 9, layers: [{keys: [\n    {at: 1, symbol: "
         "\"Dot\"},\n    {at: 4, empty: true, x: 3}]}]},\n}"}},
       "a.art",
       4,
       "an empty keyframe takes only 'at'"},
      {"symbol containing itself",
       {{"a.art",
         "{\n  A: {kind: \"sprite\", children: [{symbol: \"B\"}]},\n  B: {kind: \"sprite\", "
         "children: [\n    {symbol: \"A\"}]},\n}"}},
       "a.art",
       4,
       "contains itself"},
      {"mask naming nothing",
       {{"a.art",
         "{\n  A: {kind: \"sprite\", children: [\n    {symbol: \"Dot\", mask: \"nobody\"}]},\n}"}},
       "a.art",
       3,
       "no instance named 'nobody'"},
      {"missing image",
       {{"a.art", "{\n  I: {kind: \"image\",\n    file: \"gone.png\"},\n}"}},
       "a.art",
       3,
       "image file not found: gone.png"},
      {"image outside the library",
       {{"a.art", "{\n  I: {kind: \"image\", file: \"../x.png\"},\n}"}},
       "a.art",
       2,
       "stay inside the library"},
      {"image that is no PNG",
       {{"a.art", "{\n  I: {kind: \"image\", file: \"fake.png\"},\n}"}, {"fake.png", "not a png"}},
       "a.art",
       2,
       "cannot read the image: not a PNG file"},
      {"syntax error",
       {{"a.art", "{\n  A: {kind: \"sprite\"\n  B: {kind: \"sprite\"},\n}"}},
       "a.art",
       3,
       "expected ',' or '}'"},
  };
}

TEST(ArtLoader, ErrorsNameFileAndLineAndFailTheLoad) {
  for (const BadArt& c : cases()) {
    SCOPED_TRACE(c.title);
    // Made anew for each case, so no files or symbols carry over from the one before.
    test::ArtFolder folder;
    folder.write("good.art", kGood);
    for (auto& [name, text] : c.files) folder.write(name, text);
    Library lib;
    // Calls load() directly because loadInto() would fail the test on the very errors wanted here.
    std::vector<Error> errors = lib.load(folder.dir());
    // An empty list ends the whole test, while a wrong report further down only marks this case as
    // failed and lets the rest run.
    ASSERT_FALSE(errors.empty());
    bool found = false;
    // File, line and message must all match within one error. Other errors beside it are accepted.
    // The file is compared by its ending because the reported path can have folders in front, as
    // with z/b.art.
    for (auto& e : errors)
      if (e.file.ends_with(c.file) && e.line == c.line &&
          e.message.find(c.message) != std::string::npos)
        found = true;
    EXPECT_TRUE(found) << "expected " << c.file << ":" << c.line << ": " << c.message << "\ngot:\n"
                       << describe(errors);
    // Nothing half-loaded: the good file's symbols are gone too.
    EXPECT_FALSE(lib.has("Dot"));
    EXPECT_THROW(lib.make("Dot"), ArtError);
  }
}

// Read on demand, each error still comes with its file and line: from open() where the index
// finds it, else from making a symbol of the broken file, while the good file still works.
TEST(ArtLoader, OnDemandEveryErrorNamesFileAndLine) {
  // Each case may go either way: open() reports the mistake at once, or it returns no errors and
  // the mistake comes out when a symbol is made. Both ways collect their text in one string, which
  // is checked at the end.
  for (const BadArt& c : cases()) {
    SCOPED_TRACE(c.title);
    test::ArtFolder folder;
    folder.write("good.art", kGood);
    for (auto& [name, text] : c.files) folder.write(name, text);
    Library lib;
    // Passing false leaves out the background thread, so the files are read by the calls to make()
    // below.
    std::vector<Error> errors = lib.open(folder.dir(), false);
    std::string reported = describe(errors);
    if (errors.empty()) {
      // Making Holder also needs Dot, so this one call covers both symbols of the good file.
      EXPECT_NO_THROW(lib.make("Holder"));
      for (auto& name : lib.symbolNames()) {
        // The remaining names come from the case's own files. They are listed even though making
        // them may fail.
        if (name == "Dot" || name == "Holder") continue;
        try {
          lib.make(name);
        } catch (const ArtError& e) {
          // Symbols that can be made add nothing. The loop goes on after a throw, since a case may
          // define several symbols and the mistake may sit in a later one.
          reported += e.what();
        }
      }
    } else {
      // When open() reports errors, the library holds no symbols, just as after a failed load().
      EXPECT_FALSE(lib.has("Dot"));
    }
    std::string where = std::string(c.file) + ":" + std::to_string(c.line) + ":";
    EXPECT_NE(reported.find(where), std::string::npos) << reported;
    EXPECT_NE(reported.find(c.message), std::string::npos) << reported;
  }
}

// The second child has two mistakes, a misspelt key and an unknown symbol. Both must be reported,
// so an unknown key must not make the reader drop the rest of the child.
TEST(ArtLoader, EveryErrorOfAFileIsReportedNotJustTheFirst) {
  test::ArtFolder folder;
  folder.write("a.art", R"({
  A: {kind: "sprite", children: [
    {symbol: "Missing1"},
    {symbol: "Missing2", rotaton: 3},
  ]},
})");
  Library lib;
  auto errors = lib.load(folder.dir());
  // The errors are indexed below, so a wrong count has to end the test here.
  ASSERT_EQ(errors.size(), 3u) << describe(errors);
  EXPECT_EQ(errors[0].line, 4);  // the unknown key, found while reading
  EXPECT_EQ(errors[1].line, 3);  // then the references, once every file is read
  EXPECT_EQ(errors[2].line, 4);
  // The cut removes the folder in front of the path. What is left is compared to its end, so no
  // "did you mean" may follow: no known symbol is close enough. Column 14 is the opening quote of
  // the name, after four spaces and "{symbol: ".
  EXPECT_EQ(errors[1].str().substr(errors[1].str().find("a.art")),
            "a.art:3:14: unknown symbol 'Missing1'");
}

TEST(ArtLoader, AMissingFolderIsAnError) {
  Library lib;
  // The failure comes back in the returned list like any other, not as an exception or as an empty
  // library.
  auto errors = lib.load("/nonexistent/art/folder");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].message.find("not found"), std::string::npos);
}

TEST(ArtLoader, OnlyArtFilesAreReadAndReferencesCrossFiles) {
  test::ArtFolder folder;
  // This text would be a syntax error if it were read, and loadInto() would then fail the test.
  folder.write("README.md", "# not art {");
  // Outer sits in the file that sorts first and places a symbol from the other one, so references
  // can only be checked after both files are read. Both files lie in subfolders, which the load
  // must search too.
  folder.write("a/one.art",
               R"({Outer: {kind: "sprite", children: [{symbol: "Inner", name: "in"}]}})");
  folder.write("b/two.art", R"({Inner: {kind: "sprite"}})");
  Library lib;
  folder.loadInto(lib);
  // The names come sorted, not in file order: Inner is defined in the later file.
  EXPECT_EQ(lib.symbolNames(), (std::vector<std::string>{"Inner", "Outer"}));
  auto outer = lib.makeAs<Sprite>("Outer");
  ASSERT_NE(outer->getChildByName("in"), nullptr);
  EXPECT_EQ(outer->getChildByName("in")->symbol, "Inner");
}

}  // namespace
}  // namespace rt::art
