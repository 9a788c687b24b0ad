/*
 * Runs a mixing level in which the packet, place 1, has to be opened before it can pour. Its
 * landing brings in the milk and arms it; the first press goes to openPacket, which sets mkvar, so
 * the next press carries it to the bowl. From there the afterHome handlers arm or fade in the
 * later places up to 6.
 */
#include "Cremolo/level6.hpp"

#include "runtime/core/runtime.hpp"
#include "runtime/core/tween.hpp"

namespace sf::Cremolo {
namespace {

kit::LevelTables makeTables() {
  kit::LevelTables s;
  // Only it1, it2, it6 and it7 are on the shelves; entries 3 to 5 are never read.
  s.slots = {{0, 0}, {848, 194}, {816, 131}, {0, 0}, {0, 0}, {0, 0}, {856, 271}, {696, 271}};
  s.cupboardIngredients = 7;
  // Shelf items are numbered one above the places they fill, item 1 being the bowl: places 1, 5
  // and 6 are items 2, 6 and 7 in kArmed.
  s.fetchedPlaces = {1, 5, 6};
  s.hintPlaces = {6};
  s.mixerPlace = 6;
  s.mixEndFrame = 229;
  s.endFrame = 229;
  s.homeFrames = {{1, 1}};  // the packet comes home as it stands
  return s;
}

constexpr int kArmed[] = {1, 2, 6, 7};

rt::TweenEngine& tweens() { return rt::Runtime::current()->tweens(); }

}  // namespace

level6::level6(const rt::art::ArtContext& art)
    : MixingLevel(art, kit::Recipe::Cremolo, makeTables()) {
  // The first landing of a place: the panel goes and the milk slides in.
  onLanding(2, [this] {
    fetch().hidePanel();
    if (auto milk = place(2))
      tweens().to(milk, kFlight, {{"x", kMilkAt.x}, {"y", kMilkAt.y}},
                  {0, rt::Ease::Default, whileAlive([this] { armNext(1); })});
  });
  onPress(1, [this](const rt::DisplayObjectPtr& packet) {
    if (mkvar)
      carryToBowl(packet);
    else
      openPacket();
  });
  afterHome(1, [this] { armNext(2); });
  afterHome(2, [this] {
    fade().run(place(2), place(1), [this] {
      if (auto p = place(2)) p->visible = false;
      if (auto p = place(1)) p->visible = false;
      slideInCreamAndPinkMilk();
    });
  });
  afterHome(3, [this] { armNext(4); });
  afterHome(4, [this] { fadePair(3, 4, 6, 5); });
  afterHome(5, [this] { armNext(6); });
}

// Replaces the base start without calling it, so hiding, arming and the first hint all have to
// happen here.
void level6::start() {
  if (auto b = bowl()) b->visible = false;
  for (int n : tables().fetchedPlaces)
    if (auto p = place(n)) p->visible = false;
  for (int n : kArmed) fetch().arm(n);
  fetch().pointHand();
}

// The first press snips the packet open: about five seconds in which it takes no press.
void level6::openPacket() {
  auto packet = place(1);
  if (!packet) return;
  dummy_mc = nullptr;
  if (auto shadow = packet->getChildByName("shadow1")) shadow->visible = true;
  mkvar = true;
  packet->gotoAndStop(2);
  // The delays are nested and add up: the toy changes at 1000 ms and the fade begins at 3000 ms,
  // followed by one kFlight to fade and another to slide back.
  later(kPanelDelayMs, [this] {
    if (auto t = toy()) t->gotoAndStop(3);
    later(kFadeDelayMs, [this] {
      auto p = place(1);
      if (!p) return;
      tweens().to(p, kFlight, {{"alpha", 0}},
                  {0, rt::Ease::Default, whileAlive([this] {
                     auto p = place(1);
                     if (!p) return;
                     bringToFront(p.get());
                     if (auto t = toy()) t->gotoAndStop(1);
                     p->visible = true;
                     p->alpha = 1;
                     p->gotoAndStop(1);
                     // Alpha is restored and x moved off stage in the same step, so the opened
                     // packet slides in from x 1600 instead of reappearing where it faded. Its y
                     // is left to the tween.
                     p->x = kOpenedOffStage;
                     tweens().to(p, kFlight, {{"x", kOpenedHome.x}, {"y", kOpenedHome.y}},
                                 {0, rt::Ease::Default, whileAlive([this] { armNext(1); })});
                   })});
    });
  });
}

void level6::slideInCreamAndPinkMilk() {
  auto cream = place(3);
  if (!cream) return;
  tweens().to(cream, kFlight, {{"x", kCreamAt.x}, {"y", kCreamAt.y}},
              {0, rt::Ease::Default, whileAlive([this] {
                 auto pink = place(4);
                 if (!pink) return;
                 tweens().to(pink, kFlight, {{"x", kPinkMilkAt.x}, {"y", kPinkMilkAt.y}},
                             {0, rt::Ease::Default, whileAlive([this] {
                                // The blocker comes off only after both slides, just before place
                                // 3 is armed.
                                hideBlocker();
                                armNext(3);
                              })});
               })});
}

}  // namespace sf::Cremolo
