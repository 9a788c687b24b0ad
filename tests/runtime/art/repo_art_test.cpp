// The repository's own art: it loads without a single error and every frame of every symbol
// can be built. A mistake in assets/art fails here with its file and line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "runtime/art/library.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/text/text_field.hpp"

namespace rt::art {
namespace {

// Falls back to the current directory when SF_SOURCE_DIR is not set, so without the variable the
// tests have to run from the root of the source tree.
std::filesystem::path artDir() {
  const char* src = std::getenv("SF_SOURCE_DIR");
  return std::filesystem::path(src ? src : ".") / "assets" / "art";
}

struct RepoArt : ::testing::Test {
  Runtime rt;
  Library lib;
  // A fatal failure here makes gtest skip the test body, so the tests below can take a fully
  // loaded library for granted.
  void SetUp() override {
    auto errors = lib.load(artDir());
    ASSERT_TRUE(errors.empty()) << describe(errors);
  }
};

TEST_F(RepoArt, LoadsAndEveryFrameOfEverySymbolBuilds) {
  // An empty library would pass the loop below without checking anything.
  ASSERT_FALSE(lib.symbolNames().empty());
  for (auto& name : lib.symbolNames()) {
    SCOPED_TRACE(name);
    DisplayObjectPtr obj;
    ASSERT_NO_THROW(obj = lib.make(name));
    ASSERT_NE(obj, nullptr);
    // Frames count from 1. Going to each in turn builds children that are absent on the first
    // frame.
    if (auto clip = std::dynamic_pointer_cast<AnimatedSprite>(obj))
      for (int f = 1; f <= clip->totalFrames(); ++f) clip->gotoAndStop(f);
  }
}

TEST_F(RepoArt, TheDemoHasWhatItPromises) {
  auto scene = lib.makeAs<AnimatedSprite>("DemoScene");
  auto bowl = scene->findAs<AnimatedSprite>("bowl");
  ASSERT_NE(bowl, nullptr);
  // These numbers follow the art: lengthening the bowl or moving its label means changing them
  // too.
  EXPECT_EQ(bowl->totalFrames(), 345);
  EXPECT_EQ(bowl->frameOf("mix"), 307);
  EXPECT_NE(scene->find("bowl.bowlhit"), nullptr);
  for (const char* field : {"card.latin", "card.arabic", "card.thai", "card.japanese"}) {
    auto tf = scene->findAs<TextField>(field);
    ASSERT_NE(tf, nullptr) << field;
    EXPECT_FALSE(tf->text().empty());
  }
  auto photo = scene->find("cookie.photo");
  ASSERT_NE(photo, nullptr);
  // Compares object identity: the mask has to be the very instance found at that path.
  EXPECT_EQ(photo->mask(), scene->find("cookie.round"));
  EXPECT_FALSE(scene->find("play_btn")->filters.empty());
}

}  // namespace
}  // namespace rt::art
