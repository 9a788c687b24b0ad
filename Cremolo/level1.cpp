#include "Cremolo/level1.hpp"

namespace sf::Cremolo {
namespace {

kit::MixingSpec makeSpec() {
  kit::MixingSpec s;
  s.cremolo = true;
  s.slots = {{0, 0}, {842, 195}, {814, 342}, {102, 274}, {826, 130}, {777, 276}, {712, 276}};
  s.cupboardIngredients = 6;
  s.places = 5;
  s.fetchedPlaces = {1, 2, 3, 4, 5};
  s.hintPlaces = {2, 4, 5};
  s.cartonPlace = 2;
  s.mixerPlace = 5;
  s.eggReadyFrames = {40, 91};
  s.mixEndFrame = 261;
  return s;
}

}  // namespace

level1::level1(const rt::art::ArtContext& art) : MixingLevel(art, makeSpec()) {}

void level1::repeatfun1() {
  switch (str) {
    case 1:
      dummy_mc = nullptr;
      nxtVar = 2;
      eggfun();
      break;
    case 2:
      usedPairFade(2, 1, [this] { pairFadeEnding(2, 1, 4, 3); });
      break;
    case 3:
      dummy_mc = nullptr;
      nxtVar = 4;
      startfun();
      break;
    case 4:
      usedPairFade(3, 4, [this] { pairFadeEnding(3, 4, 6, 5); });
      break;
    default:
      break;
  }
  auto b = bowl();
  commonTail(b && b->currentFrame() >= spec().mixEndFrame);
}

}  // namespace sf::Cremolo
