// The contracts between the level classes and their art, for every built level: each
// operation a clip's table names exists on its level, each child the level reads is in its
// scene, and what a child presses is big enough and inside the stage. A renamed symbol or a
// moved picture fails here, not in a child's game.
#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <utility>

#include "kit/bowl_clip.hpp"
#include "kit/cupboard_fetch.hpp"
#include "kit/level.hpp"
#include "shell_fixture.hpp"

namespace sf::test {
namespace {

constexpr double kSmallest = 64;  // stage units a finger can hit, both ways

class ArtContractTest : public ShellTest {
 protected:
  // Puts level `lev` of the recipe in the host.
  kit::Level* enter(bool cremolo, int lev) {
    if (auto old = main().bgClip) main().cont_mc()->removeChild(old.get());
    main().lev = lev;
    if (cremolo)
      main().initFun4();
    else
      main().initFun5();
    drive.frames(2);
    return dynamic_cast<kit::Level*>(main().bgClip.get());
  }

  // Every cupboard open, so that what is inside exists.
  static void openCupboards(kit::Level& level) {
    for (auto& c : level.children())
      if (c->name.rfind("cupboard", 0) == 0)
        if (auto* a = dynamic_cast<rt::AnimatedSprite*>(c.get())) a->gotoAndStop(2);
  }

  static void pressables(const rt::DisplayObjectContainer& root,
                         std::vector<rt::DisplayObjectPtr>& out) {
    static const std::regex names("(it|item|egg)[0-9]+|cup1|cc|htt");
    for (auto& c : root.children()) {
      if (std::regex_match(c->name, names)) out.push_back(c);
      if (auto* k = dynamic_cast<rt::DisplayObjectContainer*>(c.get())) pressables(*k, out);
    }
  }
};

TEST_F(ArtContractTest, EveryBuiltLevelMatchesItsArt) {
  start();
  toRecipe(true);
  int checked = 0;
  for (bool cremolo : {true, false}) {
    for (int lev = 1; lev <= (cremolo ? 8 : 6); ++lev) {
      std::string where =
          std::string(cremolo ? "Cremolo" : "Glazo") + " level " + std::to_string(lev);
      kit::Level* level = enter(cremolo, lev);
      ASSERT_TRUE(level) << where << " is no kit level";
      ++checked;

      for (auto& c : level->children()) {
        const kit::BowlTable* table = kit::BowlClip::table(c->symbol);
        if (!table) continue;
        for (auto& [frame, op] : table->stops)
          EXPECT_TRUE(op.empty() || level->hasOperation(op))
              << where << ": " << c->symbol << " calls " << op << " at frame " << frame;
      }

      openCupboards(*level);
      for (auto& path : level->childrenRead())
        EXPECT_TRUE(level->find(path)) << where << " reads " << path;

      // The travelling ingredient starts where the ingredient stands.
      if (auto* fetch = level->cupboardFetch())
        for (int n = 1; const auto* item = fetch->item(n); ++n) {
          auto it = level->find(std::string(item->cupboard.empty() ? "" : item->cupboard + ".") +
                                "it" + std::to_string(n));
          if (!it) continue;
          rt::Point at = level->globalToLocal(it->localToGlobal({0, 0}));
          EXPECT_NEAR(at.x, item->slot.x, 1) << where << ": the slot of it" << n;
          EXPECT_NEAR(at.y, item->slot.y, 1) << where << ": the slot of it" << n;
        }

      std::vector<rt::DisplayObjectPtr> targets;
      pressables(*level, targets);
      for (auto& t : targets) {
        rt::Rect b = t->getBounds(nullptr);
        std::string what = where + ": " + t->name + " (" + t->symbol + ")";
        EXPECT_GE(b.width, kSmallest) << what;
        EXPECT_GE(b.height, kSmallest) << what;
        // Wholly off the stage is a sprite waiting to slide in; partly off is a cut picture.
        bool off = b.x >= 1280 || b.y >= 768 || b.x + b.width <= 0 || b.y + b.height <= 0;
        bool inside = b.x >= 0 && b.y >= 0 && b.x + b.width <= 1280 && b.y + b.height <= 768;
        EXPECT_TRUE(off || inside) << what << " is cut by the stage edge: " << b.x << ", " << b.y
                                   << " " << b.width << " x " << b.height;
      }
    }
  }
  EXPECT_EQ(checked, 14);
}

// Every recipe step has its level class; a name without one is a programming error, not a
// level that quietly does nothing.
TEST_F(ArtContractTest, EveryLevelOfBothRecipesIsMadeByItsClassName) {
  start();
  const auto& levels = game->levels();
  for (auto [recipe, count] : {std::pair{"Cremolo", 8}, std::pair{"Glazo", 6}}) {
    for (int lev = 1; lev <= count; ++lev) {
      std::string name = std::string(recipe) + ".level" + std::to_string(lev);
      ASSERT_TRUE(levels.has(name)) << name;
      EXPECT_TRUE(dynamic_cast<kit::Level*>(levels.make(name).get())) << name;
    }
    EXPECT_THROW(levels.make(std::string(recipe) + ".level" + std::to_string(count + 1)),
                 std::logic_error);
  }
}

}  // namespace
}  // namespace sf::test
