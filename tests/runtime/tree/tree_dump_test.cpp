/*
 * Builds a small display tree and checks the JSON made from it: the state of the nodes, their
 * bounds on the stage, the order of the keys and the file written to disk. The fixture's
 * constructor sets up the same tree for each test, with a scaled holder that has a visible and a
 * hidden box, and a clip with a timeline and a caption. The tests then dump the stage or the clip
 * and compare values, so a change to the fixture's numbers changes the expected bounds too.
 */
#include "runtime/tree/tree_dump.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "runtime/core/animated_sprite.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/text/text_field.hpp"
#include "support/box.hpp"

namespace rt {
namespace {

using nlohmann::ordered_json;

// Uses at, which throws when the key is missing, so a node without bounds fails the test.
std::vector<double> bounds(const ordered_json& n) {
  return n.at("bounds").get<std::vector<double>>();
}

class TreeDump : public ::testing::Test {
 protected:
  TreeDump() {
    auto holder = std::make_shared<Sprite>();
    holder->name = "holder";
    holder->symbol = "Holder";
    holder->x = 100;
    holder->y = 50;
    // The two scales differ, so bounds that mixed up the axes or left out the scale would not
    // match.
    holder->scaleX = 2;
    holder->scaleY = 0.5;
    auto item = test::box(10, 20, 0, 0);
    item->name = "item1";
    item->x = 5;
    item->alpha = 0.25;
    holder->addChild(item);
    auto hidden = test::box(500, 500);
    hidden->name = "hidden";
    hidden->visible = false;
    holder->addChild(hidden);
    runtime_.stage().addChild(holder);

    clip_ = std::make_shared<AnimatedSprite>();
    clip_->name = "clip";
    clip_->setTotalFrames(10);
    // The label sits on frame 4 while the test stops on 6, which shows that a label holds for
    // later frames.
    clip_->addLabel("open", 4);
    clip_->addSpan(0, 1, 10, [] {
      auto b = test::box(4, 4);
      b->name = "dot";
      return DisplayObjectPtr(b);
    });
    runtime_.stage().addChild(clip_);

    auto caption = std::make_shared<TextField>();
    caption->name = "caption";
    caption->setText("Play\nagain");
    // Added by hand, outside the timeline; the tests expect it after the timeline's dot in the
    // child list.
    clip_->addChild(caption);
  }
  // Declared before clip_, so it is destroyed after clip_ has let go of its sprite.
  Runtime runtime_{ClockKind::Manual};
  AnimatedSpritePtr clip_;
};

TEST_F(TreeDump, NodesCarryTheirStateAndStageBounds) {
  clip_->gotoAndStop(6);
  auto tree = tree::treeJson(runtime_.stage());
  EXPECT_EQ(tree.at("type"), "Stage");
  ASSERT_EQ(tree.at("children").size(), 2u);

  const auto& holder = tree["children"][0];
  EXPECT_EQ(holder.at("name"), "holder");
  EXPECT_EQ(holder.at("type"), "Sprite");
  EXPECT_EQ(holder.at("symbol"), "Holder");
  // A plain sprite keeps the frame and label keys with null values, whereas text and children are
  // left out where they don't apply.
  EXPECT_TRUE(holder.at("frame").is_null());
  EXPECT_TRUE(holder.at("label").is_null());
  EXPECT_EQ(holder.at("x"), 100);
  // Only the visible child counts: item1 at local (5, 0) 10 x 20, scaled by (2, 0.5).
  EXPECT_EQ(bounds(holder), (std::vector<double>{110, 50, 20, 10}));

  const auto& item = holder["children"][0];
  EXPECT_EQ(item.at("alpha"), 0.25);
  EXPECT_EQ(bounds(item), (std::vector<double>{110, 50, 20, 10}));
  const auto& hidden = holder["children"][1];
  EXPECT_EQ(hidden.at("visible"), false);
  // A hidden node still reports its own bounds, 500 * 2 by 500 * 0.5 at the holder's origin, even
  // though its parent's bounds ignore it.
  EXPECT_EQ(bounds(hidden), (std::vector<double>{100, 50, 1000, 250}));

  const auto& clip = tree["children"][1];
  EXPECT_EQ(clip.at("type"), "AnimatedSprite");
  EXPECT_EQ(clip.at("frame"), 6);
  EXPECT_EQ(clip.at("totalFrames"), 10);
  EXPECT_EQ(clip.at("label"), "open");  // the label in force on frame 6
  EXPECT_EQ(clip["children"][0].at("name"), "dot");
  EXPECT_FALSE(clip.contains("text"));
  const auto& caption = clip["children"][1];
  EXPECT_EQ(caption.at("type"), "TextField");
  EXPECT_EQ(caption.at("text"), "Play\nagain");
  EXPECT_FALSE(caption.contains("children"));
}

// This works only because ordered_json keeps the order of insertion; the library's default json
// type would sort the keys by name.
TEST_F(TreeDump, FieldsComeInTheDocumentedOrder) {
  auto tree = tree::treeJson(*clip_);
  std::vector<std::string> keys;
  for (auto it = tree.begin(); it != tree.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"name", "type", "symbol", "frame", "totalFrames",
                                            "label", "visible", "alpha", "x", "y", "scaleX",
                                            "scaleY", "rotation", "bounds", "children"}));
}

TEST_F(TreeDump, WritesAFileThatReadsBackAndRefusesBadPaths) {
  auto file = std::filesystem::temp_directory_path() / "sf-tree-dump-test.json";
  tree::writeTreeJson(runtime_.stage(), file);
  std::ifstream in(file);
  // The second dump is made from the unchanged tree, so any difference comes from writing or
  // parsing.
  EXPECT_EQ(ordered_json::parse(in), tree::treeJson(runtime_.stage()));
  std::filesystem::remove(file);
  // The parent directory does not exist, and the failure must reach the caller as an exception.
  EXPECT_THROW(tree::writeTreeJson(runtime_.stage(), "/nonexistent/dir/t.json"),
               std::runtime_error);
}

}  // namespace
}  // namespace rt
