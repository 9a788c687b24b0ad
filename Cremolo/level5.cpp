#include "Cremolo/level5.hpp"

#include "runtime/core/runtime.hpp"
#include "runtime/core/tween.hpp"

namespace sf::Cremolo {
namespace {

kit::LevelTables makeTables() {
  kit::LevelTables s;
  s.slots = {{0, 0}, {78, 344}, {110, 268}, {102, 274}, {826, 130}};
  s.cupboardIngredients = 4;
  s.fetchedPlaces = {1, 3};
  s.hintPlaces = {3};
  s.cartonPlace = 1;
  s.mixerPlace = 3;
  s.eggReadyFrames = {1, 49, 97};
  s.mixEndFrame = 251;
  return s;
}

constexpr int kScoop = 2, kMixer = 3, kBox = 3;

rt::TweenEngine& tweens() { return rt::Runtime::current()->tweens(); }

}  // namespace

level5::level5(const rt::art::ArtContext& art)
    : MixingLevel(art, kit::Recipe::Cremolo, makeTables()) {
  endTest = [] { return false; };  // the box's last frame ends the level
  setOperation("func1", [this] { func1(); });
  setOperation("truefun", [this] { truefun(); });
  setOperation("mixCallFunb", [this] { mixCallFunb(); });
  setOperation("boxEnd", [this] { levelEnd(); });

  // The carton: the panel goes and the eggs are cracked.
  onLanding(2, [this] {
    fetch().hidePanel();
    crackEggs(kScoop);
  });
  // The box is the second vessel: the travelling ingredient flies to it.
  kit::CupboardFetch::Item boxItem;
  boxItem.slot = tables().slots[kBox];
  boxItem.destination = [this]() -> rt::DisplayObjectPtr { return box(); };
  boxItem.landed = [this] { boxLanded(); };
  fetch().add(kBox, std::move(boxItem));

  onPress(kScoop, [this](const rt::DisplayObjectPtr& scoop) {
    carry().pickUp(scoop, kit::Carry::Miss::Stick, scoopTargets());
  });
  onPress(kMixer, [this](const rt::DisplayObjectPtr& mixer) {
    // The bowl is off the stage for the second batch: the hand points at the box instead.
    if (batch_ == Batch::Box)
      if (auto b = box(); b && b->getChildByName("hit"))
        hand().point(b->x, b->y - tables().handAboveBowl, *b->getChildByName("hit"),
                     kit::HandHint::Aim::Drop);
    carry().pickUp(mixer, kit::Carry::Miss::Stick, mixerTargets());
  });

  // The eggs cracked: the carton fades and the bowl moves over to make room for the box.
  afterHome(1, [this] {
    auto carton = place(1);
    if (!carton) return;
    showBlocker();
    tweens().to(carton, kFlight, {{"alpha", 0}}, {0, rt::Ease::Default, whileAlive([this] {
                                                    if (auto c = place(1)) c->visible = false;
                                                    slide(bowl(), kBowlBesideBox, [this] {
                                                      hideBlocker();
                                                      fetch().showPanel(kBox);
                                                      dummy_mc = nullptr;
                                                    });
                                                  })});
  });
  afterHome(kMixer, [this] { bowlBatchDone(); });
}

std::vector<std::string> level5::childrenRead() const {
  auto paths = MixingLevel::childrenRead();
  paths.insert(paths.end(), {"box", "box.hit", "loader_mc"});
  return paths;
}

void level5::start() {
  MixingLevel::start();
  if (auto b = box()) b->visible = false;
}

void level5::slide(const rt::DisplayObjectPtr& sprite, rt::Point to, std::function<void()> then) {
  if (!sprite) return;
  tweens().to(sprite, kFlight, {{"x", to.x}, {"y", to.y}},
              {0, rt::Ease::Default, whileAlive(std::move(then))});
}

void level5::boxLanded() {
  boxvar = true;
  if (auto b = box()) b->visible = true;
  fetch().hidePanel();
  slide(place(kScoop), kScoopHome, [this] {
    hideBlocker();
    armNext(kScoop);
  });
}

// ---- The scoop trips ----

std::vector<kit::Carry::Target> level5::scoopTargets() {
  kit::Carry::Target bowlTarget;
  bowlTarget.area = [this]() -> rt::DisplayObjectPtr {
    auto b = bowl();
    return b ? b->getChildByName("bowlhit") : nullptr;
  };
  bowlTarget.accepts = [this] { return place(kScoop) && place(kScoop)->currentFrame() == 1; };
  bowlTarget.dropped = [this] { scoopInBowl(); };
  kit::Carry::Target boxTarget;
  boxTarget.area = [this]() -> rt::DisplayObjectPtr {
    auto b = box();
    return b ? b->getChildByName("hit") : nullptr;
  };
  boxTarget.accepts = [this] { return place(kScoop) && place(kScoop)->currentFrame() == 2; };
  boxTarget.dropped = [this] { scoopInBox(); };
  return {bowlTarget, boxTarget};
}

void level5::scoopInBowl() {
  hand().hide();
  if (auto s = place(kScoop)) s->visible = false;
  if (auto b = bowl()) b->play();
}

void level5::scoopInBox() {
  hand().hide();
  if (auto s = place(kScoop)) s->visible = false;
  if (auto b = box()) b->gotoAndPlay(b->currentFrame() + 1);
  ++count;
}

// The bowl has filled the scoop: back on the pointer, full.
void level5::func1() {
  auto scoop = place(kScoop);
  auto b = box();
  if (!scoop || !b) return;
  if (auto hit = b->getChildByName("hit"))
    hand().point(b->x, b->y - 200, *hit, kit::HandHint::Aim::Drop);
  scoop->gotoAndStop(2);
  bringToFront(scoop.get());
  carry().follow(scoop, kit::Carry::Miss::Stick, scoopTargets());
}

// The box has taken a scoop: back on the pointer, empty, until the third.
void level5::truefun() {
  if (count >= kScoops) return scoopsDone();
  auto scoop = place(kScoop);
  auto b = bowl();
  if (!scoop || !b) return;
  if (auto hit = b->getChildByName("bowlhit"))
    hand().point(b->x, b->y - 100, *hit, kit::HandHint::Aim::Drop);
  scoop->gotoAndStop(1);
  bringToFront(scoop.get());
  carry().follow(scoop, kit::Carry::Miss::Stick, scoopTargets());
}

// The continuation for place 2: the box goes, the bowl takes the middle, the panel asks for the
// mixer.
void level5::scoopsDone() {
  str = kScoop;
  dummy_mc = nullptr;
  showBlocker();
  auto scoop = place(kScoop);
  if (!scoop) return;
  tweens().to(scoop, kFlight, {{"alpha", 0}}, {0, rt::Ease::Default, whileAlive([this] {
                                                 slide(box(), kBoxOut, [this] {
                                                   slide(bowl(), kBowlForMix, [this] {
                                                     hideBlocker();
                                                     fetch().showPanel(4);
                                                     dummy_mc = nullptr;
                                                     nxtVar = kMixer;
                                                   });
                                                 });
                                               })});
  commonTail(false);
}

// ---- The two batches ----

std::vector<kit::Carry::Target> level5::mixerTargets() {
  // One rule for the mixer: whichever vessel it is released over takes it.
  kit::Carry::Target bowlTarget;
  bowlTarget.area = [this]() -> rt::DisplayObjectPtr {
    auto b = bowl();
    return b ? b->getChildByName("bowlhit") : nullptr;
  };
  bowlTarget.accepts = [this] { return batch_ == Batch::Bowl; };
  bowlTarget.dropped = [this] { mixerIn(bowl()); };
  kit::Carry::Target boxTarget;
  boxTarget.area = [this]() -> rt::DisplayObjectPtr {
    auto b = box();
    return b ? b->getChildByName("hit") : nullptr;
  };
  boxTarget.accepts = [this] { return batch_ == Batch::Box; };
  boxTarget.dropped = [this] { mixerIn(box()); };
  return {bowlTarget, boxTarget};
}

void level5::mixerIn(const rt::AnimatedSpritePtr& vessel) {
  hand().hide();
  if (auto m = place(kMixer)) m->visible = false;
  if (vessel) vessel->play();
  if (auto loader = child<rt::AnimatedSprite>("loader_mc")) loader->play();
}

// The mixer home after the bowl's batch: the bowl goes, the box takes the middle.
void level5::bowlBatchDone() {
  showBlocker();
  slide(bowl(), kBowlOut, [this] {
    slide(box(), kBoxForMix, [this] {
      hideBlocker();
      batch_ = Batch::Box;
      armNext(kMixer);
    });
  });
}

void level5::mixCallFunb() {
  batch_ = Batch::Done;
  mix().start(box(), kBoxMixEndFrame);
}

}  // namespace sf::Cremolo
