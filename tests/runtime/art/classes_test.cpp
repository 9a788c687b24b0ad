// Game classes bound to symbols, made at the top and inside other symbols' timelines.
#include <gtest/gtest.h>

#include "art_folder.hpp"
#include "runtime/art/bound.hpp"
#include "runtime/core/runtime.hpp"

namespace rt::art {
namespace {

// Both layers of Bowl place Hit at frame 1, but only batter moves: its y goes from 0 at frame 1 to
// -45 at frame 10. In Level the bowl has a single keyframe and so stays for all three frames,
// while caketoy exists from frame 2 on. ToyClip places its item on its own frame 2.
const char* kScene = R"({
  Hit: {kind: "sprite"},
  Dot: {kind: "shape", draw: [{circle: [0, 0, 4], fill: "#FF0000"}]},
  Bowl: {kind: "animated", frames: 10, layers: [
    {keys: [{at: 1, symbol: "Hit", name: "bowlhit"}]},
    {keys: [{at: 1, symbol: "Hit", name: "batter", tween: true}, {at: 10, y: -45}]},
  ]},
  ToyClip: {kind: "animated", frames: 2, layers: [{keys: [{at: 2, symbol: "Hit", name: "item"}]}]},
  Toy: {kind: "sprite", children: [{symbol: "ToyClip", name: "toy"}]},
  Level: {kind: "animated", frames: 3, layers: [
    {keys: [{at: 1, symbol: "Bowl", name: "bowl", x: 640, y: 500}]},
    {keys: [{at: 2, symbol: "Toy", name: "caketoy"}]},
  ]},
})";

// Written the first way: the base fills the art before this constructor body runs.
class BowlClip : public Clip {
 public:
  // Clip(art) has already set the name and placed the children of the first frame, so both can be
  // read here. The members' own initializers also run before this body, so they do not overwrite
  // what it stores.
  explicit BowlClip(const ArtContext& art) : Clip(art) {
    nameInConstructor = name;
    hitInConstructor = getChildByName("bowlhit") != nullptr;
    addFrameScript(5, [this] {
      stop();
      arrivals.push_back(5);
    });
  }
  std::string nameInConstructor;
  bool hitInConstructor = false;
  std::vector<int> arrivals;
};

// Written the second way: default-constructed, filled, then told.
class LevelClass : public AnimatedSprite {
 public:
  // Runs once the children are in place, which is why the bowl can be looked up here; the
  // constructor of a class made this way runs before there is any art to look at.
  void artReady() {
    ready = true;
    bowlAtReady = child<BowlClip>("bowl");
  }
  bool ready = false;
  std::shared_ptr<BowlClip> bowlAtReady;
};

class ToyGroup : public Group {
 public:
  explicit ToyGroup(const ArtContext& art) : Group(art) {}
};

struct ArtClasses : ::testing::Test {
  Runtime rt;
  test::ArtFolder folder;
  Library lib;
  // ToyClip is left unbound, so the tests reach its instances as AnimatedSprite.
  void SetUp() override {
    folder.write("scene.art", kScene);
    folder.loadInto(lib);
    lib.registerClass<BowlClip>("Bowl");
    lib.registerClass<LevelClass>("Level");
    lib.registerClass<ToyGroup>("Toy");
  }
};

TEST_F(ArtClasses, BoundClassSeesItsChildrenAndRegistersFrameActionsInItsConstructor) {
  auto bowl = lib.makeAs<BowlClip>("Bowl");
  EXPECT_TRUE(bowl->hitInConstructor);
  EXPECT_EQ(bowl->symbol, "Bowl");
  EXPECT_EQ(bowl->totalFrames(), 10);
  rt.stage().addChild(bowl);
  // Ten ticks would carry the playhead past frame 5, but stop() in the frame script holds it
  // there, so the script records a single arrival.
  rt.advanceFrames(10);
  EXPECT_EQ(bowl->arrivals, (std::vector<int>{5}));
  EXPECT_EQ(bowl->currentFrame(), 5);
  // Frame 5 is 4 of the 9 steps from frame 1 to frame 10: -45 * 4 / 9 = -20.
  EXPECT_DOUBLE_EQ(bowl->getChildByName("batter")->y, -20);  // the art's tween still runs
}

TEST_F(ArtClasses, NestedInstancesAreTheBoundClassesWithTheirInstanceNames) {
  auto level = lib.makeAs<LevelClass>("Level");
  EXPECT_TRUE(level->ready);
  ASSERT_NE(level->bowlAtReady, nullptr);
  EXPECT_EQ(level->bowlAtReady->nameInConstructor, "bowl");
  EXPECT_DOUBLE_EQ(level->bowlAtReady->x, 640);
  EXPECT_NE(level->find("bowl.bowlhit"), nullptr);

  EXPECT_EQ(level->find("caketoy"), nullptr);  // from frame 2
  level->gotoAndStop(2);
  auto toy = level->findAs<AnimatedSprite>("caketoy.toy");
  ASSERT_NE(toy, nullptr);
  EXPECT_NE(level->findAs<ToyGroup>("caketoy"), nullptr);
  // Moving level to frame 2 created the toy at its own frame 1. The item shows up only when the
  // toy's own playhead moves.
  EXPECT_EQ(level->find("caketoy.toy.item"), nullptr);
  toy->gotoAndStop(2);
  EXPECT_NE(level->find("caketoy.toy.item"), nullptr);
  EXPECT_EQ(level->find("bowl").get(), level->bowlAtReady.get());  // the bowl's run goes on
}

TEST_F(ArtClasses, CodeCanMakeABoundClassItself) {
  auto bowl = std::make_shared<BowlClip>(ArtContext{lib, "Bowl", "mine"});
  EXPECT_EQ(bowl->name, "mine");
  EXPECT_TRUE(bowl->hitInConstructor);
  EXPECT_EQ(bowl->library().symbol("Bowl"), lib.symbol("Bowl"));
}

TEST_F(ArtClasses, ObjectsOutliveTheLibraryHandle) {
  AnimatedSpritePtr level;
  {
    // The copy ends with this block and lib is replaced after it, so only level itself can keep
    // the loaded symbols alive.
    Library copy = lib;
    level = copy.makeAs<AnimatedSprite>("Level");
  }
  lib = Library();        // the last handle now holds nothing
  level->gotoAndStop(3);  // builds children from the old library's symbols
  EXPECT_NE(level->find("caketoy.toy"), nullptr);
}

TEST_F(ArtClasses, UnworkableBindingsAreReported) {
  Library other;
  folder.loadInto(other);
  other.registerClass<ToyGroup>("Bowl");     // a plain sprite for ten frames
  other.registerClass<BowlClip>("Dot");      // a shape
  other.registerClass<BowlClip>("Nothing");  // no such symbol
  other.registerClass<BowlClip>("ToyClip");  // fine
  auto errors = other.checkClasses();
  ASSERT_EQ(errors.size(), 3u) << describe(errors);
  EXPECT_NE(errors[0].message.find("'Bowl'"), std::string::npos);
  EXPECT_NE(errors[1].message.find("'Dot', a shape symbol"), std::string::npos);
  EXPECT_EQ(errors[1].line, 3);
  EXPECT_NE(errors[2].message.find("'Nothing', which is no symbol"), std::string::npos);
  // checkClasses() returns the problems as a list; making a symbol with such a binding throws.
  EXPECT_THROW(other.make("Dot"), ArtError);
  EXPECT_THROW(other.make("Bowl"), ArtError);
  EXPECT_TRUE(lib.checkClasses().empty());
}

TEST_F(ArtClasses, UnknownSymbolsAndWrongTypesThrow) {
  EXPECT_THROW(lib.make("Bowll"), ArtError);
  // Bowl is bound to BowlClip, which is not a LevelClass.
  EXPECT_THROW(lib.makeAs<LevelClass>("Bowl"), ArtError);
  AnimatedSprite plain;
  EXPECT_THROW(lib.fill(plain, "Dot"), ArtError);
  Sprite flat;
  // Bowl has ten frames, and a Sprite has no timeline to play them.
  EXPECT_THROW(lib.fill(flat, "Bowl"), ArtError);
}

}  // namespace
}  // namespace rt::art
