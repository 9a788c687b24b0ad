/*
 * Runs a mixing level that ends with a rub instead of a bowl frame. Places 1 to 4 follow one
 * another through the afterHome handlers, then place 5 slides in and its press starts takeTool.
 * From then on rub_ drives rubStep until the loader is full, and rubDone sends the tool back and
 * sets str to 5, the value endTest looks for.
 */
#include "Glazo/level2.hpp"

#include "runtime/core/runtime.hpp"
#include "runtime/core/tween.hpp"

namespace sf::Glazo {
namespace {

kit::LevelTables makeTables() {
  kit::LevelTables s;
  s.slots = {{0, 0}, {143, 268}, {290, 156}, {1024, 296}, {1026, 180}, {293, 300}};
  s.cupboardIngredientsDirect = false;
  s.cupboardIngredients = 5;
  s.cupboards = {
      {1, "cupboardG"}, {2, "cupboardH"}, {3, "cupboardF"}, {4, "cupboardF"}, {5, "cupboardH"}};
  s.fetchedPlaces = {1, 2, 3, 4};
  s.hintPlaces = {2, 4};
  s.mixerPlace = 4;
  // No endFrame is set here, since endTest checks str instead.
  s.mixEndFrame = 140;
  return s;
}

rt::Runtime& runtime() { return *rt::Runtime::current(); }

}  // namespace

level2::level2(const rt::art::ArtContext& art)
    : MixingLevel(art, kit::Recipe::Glazo, makeTables()), rub_(*this) {
  if (auto l = getChildByName("loader_mc")) l->visible = false;
  endTest = [this] { return str == 5; };  // no bowl-frame end test in this level
  afterHome(1, [this] { armNext(2); });
  afterHome(2, [this] { fadePair(2, 1, 4, 3); });
  afterHome(3, [this] { armNext(4); });
  beforeHome(4, [this] {
    if (auto t = toy()) t->gotoAndStop(3);
    // Looked up after the toy has gone to frame 3, so the path is resolved against what that frame
    // holds.
    if (auto mm = findAs<rt::AnimatedSprite>("caketoy.toy.mm")) mm->gotoAndPlay(2);
  });
  // The mixer home: the last pair fades (the mixer faster) and the spoon comes to the table.
  afterHome(4, [this] {
    fade().run(
        place(3), place(4),
        [this] {
          hideBlocker();
          if (auto p = place(4)) p->visible = false;
          if (auto p = place(3)) p->visible = false;
          // Set before the slide, so place 5 is already the next one when startfun runs.
          nxtVar = 5;
          if (auto tool = place(5))
            runtime().tweens().to(tool, 0.5, {{"x", kToolHome.x}, {"y", kToolHome.y}},
                                  {0, rt::Ease::Default, whileAlive([this] { startfun(); })});
        },
        kFlight, 0.5);
  });
  onPress(5, [this](const rt::DisplayObjectPtr& tool) { takeTool(tool); });
}

std::vector<std::string> level2::childrenRead() const {
  auto paths = MixingLevel::childrenRead();
  paths.insert(paths.end(), {"loader_mc", "caketoy.toy"});
  return paths;
}

// The tool is rubbed, not dropped: it follows the pointer and a release changes nothing.
void level2::takeTool(const rt::DisplayObjectPtr& tool) {
  tool->startDrag(true);
  bringToFront(tool.get());
  if (auto spoon = place(5)) spoon->gotoAndStop(2);
  showOverlay(6);
  if (auto hit = find("caketoy.toy.mm.hit"))
    hand().point(kRubHint.x, kRubHint.y, *hit, kit::HandHint::Aim::Drop);
  // The target is passed as a lookup, not a pointer, so it is found afresh when asked for. The 2
  // makes every second counted move a step.
  rub_.start(
      tool, [this] { return find("caketoy.toy.mm.hit"); }, 2, [this] { return rubStep(); });
}

bool level2::rubStep() {
  auto loader = child<rt::AnimatedSprite>("loader_mc");
  if (!loader) return false;
  loader->visible = true;
  loader->nextFrame();
  if (auto dust = findAs<rt::AnimatedSprite>("caketoy.toy.mm.dust")) dust->nextFrame();
  // Starting from frame 1, the 34th step reaches frame 35; at two counted moves a step that is 68
  // moves.
  if (loader->currentFrame() < kRubFrames) return false;
  rubDone();
  return true;
}

void level2::rubDone() {
  auto tool = place(5);
  if (!tool) return;
  tool->gotoAndStop(1);
  hideOverlay();
  hand().hide();
  if (auto loader = child<rt::AnimatedSprite>("loader_mc")) {
    loader->visible = false;
    loader->gotoAndStop(1);
  }
  // The drag has to end before the tween starts, or pointer and tween would both move the tool.
  tool->stopDrag();
  if (auto t = toy()) t->gotoAndStop(1);
  dummy_mc = nullptr;
  // Set before repeatfun1 runs at the end of the flight, so endTest already holds by then.
  str = 5;
  runtime().tweens().to(tool, kFlight, {{"x", kToolHome.x}, {"y", kToolHome.y}},
                        {0, rt::Ease::Default, whileAlive([this] { repeatfun1(); })});
}

}  // namespace sf::Glazo
