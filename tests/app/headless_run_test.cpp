// Runs the built sugarfrost executable headless, as reviewers and game tests do.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/run_command.hpp"
#include "runtime/sound/wav_fixture.hpp"  // TempDir

namespace {

using nlohmann::json;

using Result = sf::test::CommandResult;

// Arguments are file names made by the test itself; each is single-quoted for the shell.
Result run(const std::vector<std::string>& args) {
  // A leak-checking build reports fontconfig's lifetime caches at exit; see
  // tests/sanitizers/lsan.supp.
  std::string cmd = "LSAN_OPTIONS=suppressions='" SUGARFROST_LSAN_SUPP "' '" SUGARFROST_EXE "'";
  // The quotes keep spaces and shell characters literal, provided that no argument contains a
  // single quote itself.
  for (const auto& a : args) cmd += " '" + a + "'";
  return sf::test::runCommand(cmd);
}

// A missing or malformed file makes parse throw, which fails the calling test.
json readJson(const std::filesystem::path& file) {
  std::ifstream in(file);
  return json::parse(in);
}

// Every node has every field with the right type; returns the nodes in document order.
void checkNode(const json& n, std::vector<const json*>& all, const std::string& path) {
  // Traces nest with the recursion, so a failure deep in the tree prints the path of every node
  // above it.
  SCOPED_TRACE(path);
  // The pointers lead into the caller's document, which must outlive the list and stay unmodified.
  all.push_back(&n);
  // A failed ASSERT returns from this call only; the caller goes on with the next sibling.
  ASSERT_TRUE(n.is_object());
  for (const char* k : {"name", "type", "symbol"}) ASSERT_TRUE(n.at(k).is_string()) << k;
  for (const char* k : {"alpha", "x", "y"}) ASSERT_TRUE(n.at(k).is_number()) << k;
  ASSERT_TRUE(n.at("visible").is_boolean());
  const json& b = n.at("bounds");
  ASSERT_TRUE(b.is_array());
  ASSERT_EQ(b.size(), 4u);
  for (const auto& v : b) ASSERT_TRUE(v.is_number());
  // Only the last two bounds must not be negative; the first two may have either sign.
  EXPECT_GE(b[2].get<double>(), 0);
  EXPECT_GE(b[3].get<double>(), 0);
  // The three timeline fields go together: either all are null, or frame counts from 1 up to
  // totalFrames and label is a string, possibly empty.
  if (n.at("frame").is_null()) {
    EXPECT_TRUE(n.at("totalFrames").is_null());
    EXPECT_TRUE(n.at("label").is_null());
  } else {
    int frame = n.at("frame").get<int>();
    EXPECT_GE(frame, 1);
    EXPECT_LE(frame, n.at("totalFrames").get<int>());
    EXPECT_TRUE(n.at("label").is_string());
  }
  // Checked in both directions: a TextField without text fails, and so does text on a node of
  // another type.
  EXPECT_EQ(n.contains("text"), n.at("type") == "TextField");
  if (n.contains("text")) {
    EXPECT_TRUE(n.at("text").is_string());
  }
  if (n.contains("children")) {
    ASSERT_TRUE(n.at("children").is_array());
    // The index tells siblings of the same name apart in the trace, as in "stage/a#0" and
    // "stage/a#1".
    int i = 0;
    for (const auto& c : n.at("children"))
      checkNode(c, all, path + "/" + c.value("name", "?") + "#" + std::to_string(i++));
  }
}

// Each test gets its own temporary directory; file() only builds a path inside it and creates
// nothing.
class HeadlessRun : public ::testing::Test {
 protected:
  HeadlessRun() : dir_("sf-app") {}
  std::filesystem::path file(const std::string& name) const { return dir_.path() / name; }
  rt::test::TempDir dir_;
};

TEST_F(HeadlessRun, DumpTreeDescribesTheWholeStage) {
  auto r = run({"--headless", "--seconds", "1", "--dump-tree", file("tree.json").string()});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  json tree = readJson(file("tree.json"));
  EXPECT_EQ(tree.at("type"), "Stage");
  EXPECT_EQ(tree.at("x"), 0);
  std::vector<const json*> nodes;
  checkNode(tree, nodes, "stage");
  EXPECT_GT(nodes.size(), 2u);
  bool animated = false, text = false;
  for (auto* n : nodes) {
    animated |= !n->at("frame").is_null();
    text |= n->contains("text") && !n->at("text").get<std::string>().empty();
  }
  EXPECT_TRUE(animated) << "something on the stage has a timeline";
  EXPECT_TRUE(text) << "something on the stage shows text";
}

TEST_F(HeadlessRun, SameGameTimeGivesTheSameTreeAndMoreTimeMovesIt) {
  ASSERT_EQ(run({"--headless", "--seconds", "1", "--dump-tree", file("a.json").string()}).exitCode,
            0);
  ASSERT_EQ(run({"--headless", "--seconds", "1", "--dump-tree", file("b.json").string()}).exitCode,
            0);
  ASSERT_EQ(
      run({"--headless", "--seconds", "1.5", "--dump-tree", file("c.json").string()}).exitCode, 0);
  json a = readJson(file("a.json")), b = readJson(file("b.json")), c = readJson(file("c.json"));
  // Compares the whole documents, so a single value that depends on real time instead of game time
  // fails here.
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);  // half a second of game time changes some frame or position
}

// Returns a size of 0 by 0 when the file cannot be read, and then leaves *opaque as the caller set
// it.
std::pair<png_uint_32, png_uint_32> pngSize(const std::filesystem::path& f, bool* opaque) {
  png_image img{};
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&img, f.c_str())) return {0, 0};
  // The format must be set between the two read calls: PNG_IMAGE_SIZE computes the buffer from it,
  // and the pixels are converted to it.
  img.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> px(PNG_IMAGE_SIZE(img));
  if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr)) return {0, 0};
  *opaque = true;
  // Alpha is the fourth byte of each RGBA pixel, so the loop visits bytes 3, 7, 11 and so on; one
  // value below 255 makes the result false.
  for (std::size_t i = 3; i < px.size(); i += 4) *opaque &= px[i] == 255;
  return {img.width, img.height};
}

TEST_F(HeadlessRun, ScreenshotIsTheStagePicture) {
  auto r = run({"--headless", "--seconds", "1", "--screenshot", file("stage.png").string(),
                "--dump-tree", file("tree.json").string()});
  ASSERT_EQ(r.exitCode, 0) << r.output;
  bool opaque = false;
  auto [w, h] = pngSize(file("stage.png"), &opaque);
  EXPECT_EQ(w, 1280u);
  EXPECT_EQ(h, 768u);
  EXPECT_TRUE(opaque);
  EXPECT_TRUE(std::filesystem::exists(file("tree.json")));
}

TEST_F(HeadlessRun, BadCommandLinesAndUnwritableFilesFail) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* says;
  };
  // Exit code 2 stands for a command line that is refused, 1 for a run that was accepted and then
  // failed.
  const Case cases[] = {
      {{"--headless", "--seconds"}, 2, "--seconds needs"},
      {{"--headless", "--seconds", "-1"}, 2, "--seconds needs"},
      {{"--headless", "--seconds", "abc"}, 2, "--seconds needs"},
      {{"--headless", "--frobnicate"}, 2, "unknown argument"},
      {{"--screenshot", "x.png"}, 2, "go with --headless"},
      {{"--headless", "--assets", "/nonexistent"},
       1,
       "art"},  // the game cannot start without its art
      {{"--headless", "--screenshot", "/nonexistent/dir/x.png"}, 1, "cannot write"},
      {{"--headless", "--dump-tree", "/nonexistent/dir/x.json"}, 1, "cannot write"},
  };
  for (const auto& c : cases) {
    auto r = run(c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args.back() << "\n" << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
}

// Art is read as the game needs it; a broken file still stops the game with its name and line.
TEST_F(HeadlessRun, ABrokenArtFileIsReportedWithItsNameAndLine) {
  namespace fs = std::filesystem;
  const fs::path assets = file("assets");
  fs::create_directories(assets);
  // These folders are only read, so links will do. The art folder is copied for real because the
  // test edits a file in it, and a link would change the source assets.
  for (const char* part : {"lang", "sounds"})
    fs::create_directory_symlink(fs::path(SUGARFROST_ASSETS) / part, assets / part);
  fs::copy(fs::path(SUGARFROST_ASSETS) / "art", assets / "art", fs::copy_options::recursive);
  const fs::path title = assets / "art/shell/title.art";
  std::string text;
  {
    std::ifstream in(title);
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  auto at = text.find("\"ShellKitchen\"");
  // Without this check, an art file that no longer names the symbol would make replace throw
  // instead of failing with a clear message.
  ASSERT_NE(at, std::string::npos);
  // 14 is the length of the name, 12 letters, plus its two quotes.
  text.replace(at, 14, "\"ShellKitchn\"");
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // game starts.
  std::ofstream(title) << text;
  auto r = run({"--headless", "--seconds", "1", "--assets", assets.string()});
  EXPECT_EQ(r.exitCode, 1) << r.output;
  EXPECT_NE(r.output.find("title.art:6:"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("unknown symbol 'ShellKitchn'"), std::string::npos) << r.output;
}

}  // namespace

namespace {

// The node of the first object made from `symbol`, or null.
const json* findSymbol(const json& n, const std::string& symbol) {
  // Tests the node before its children, depth first, so the match is the first in document order.
  // The pointer is valid only as long as the searched document.
  if (n.at("symbol") == symbol) return &n;
  if (n.contains("children"))
    for (const json& c : n.at("children"))
      if (const json* f = findSymbol(c, symbol)) return f;
  return nullptr;
}

}  // namespace

TEST_F(HeadlessRun, AScriptOpensTheDialogsAndAnswersThem) {
  struct Case {
    const char* script;
    const char* panelShown;  // null: the dialog is closed at the end
    bool ended;
  };
  // The overlay stands at (32, 19.5) at 1.52 x 1.519: yes at (473, 357), no at (807, 357).
  const Case cases[] = {
      {"7.0 key back\n", "leave_ui", false},
      {"7.0 key back\n7.5 tap 807 357\n", nullptr, false},
      {"7.0 key back\n7.5 tap 473 357\n", "leave_ui", true},  // ends with the panel up
      {"7.0 deactivate\n7.2 activate\n", "resume_ui", false},
      {"7.0 deactivate\n7.2 activate\n7.5 tap 640 384\n", nullptr, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::ofstream(file("s.txt")) << c.script;
    // Removes the previous case's tree, so a run that writes none cannot pass on old data.
    std::filesystem::remove(file("tree.json"));
    // A first start each time: later starts may bring the rating card up on the title.
    const std::string data = file("data" + std::to_string(n++)).string();
    auto r = run({"--headless", "--data-dir", data, "--script", file("s.txt").string(), "--seconds",
                  "8", "--dump-tree", file("tree.json").string()});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Compares two booleans, so a run that ends unexpectedly fails just like one that should have
    // ended and did not.
    EXPECT_EQ(r.output.find("the application ended at 7.5") != std::string::npos, c.ended)
        << r.output;
    json tree = readJson(file("tree.json"));
    const json* ui = findSymbol(tree, "LeaveUi");
    // A closed dialog must be gone from the tree altogether; being invisible is not enough.
    if (!c.panelShown) {
      EXPECT_EQ(ui, nullptr);
      continue;
    }
    ASSERT_NE(ui, nullptr);
    // Both panels are children of the same LeaveUi, so the check covers the expected one being
    // visible and the other being hidden.
    for (const json& p : ui->at("children")) {
      if (p.at("name") == "leave_ui" || p.at("name") == "resume_ui") {
        EXPECT_EQ(p.at("visible").get<bool>(), p.at("name") == c.panelShown) << p.at("name");
      }
    }
  }
}

// The first line is valid, which shows that the reported number is that of the faulty line. The
// exit code is the one used for a bad command line.
TEST_F(HeadlessRun, AScriptLineItCannotRunStopsTheRunWithItsNumber) {
  std::ofstream(file("s.txt")) << "1 tap 10 10\n2 wave\n";
  auto r = run({"--headless", "--script", file("s.txt").string(), "--seconds", "3"});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.output.find("s.txt:2: unknown action 'wave'"), std::string::npos) << r.output;
}
