#include "Glazo/level1.hpp"

namespace sf::Glazo {
namespace {

kit::MixingSpec makeSpec() {
  kit::MixingSpec s;
  s.cremolo = false;
  s.slots = {{0, 0},     {1009, 250}, {285, 211}, {133, 135}, {1211, 255},
             {990, 142}, {1137, 126}, {1153, 266}, {1189, 126}, {288, 250}};
  s.cupboardIngredientsDirect = false;
  s.cupboardIngredients = 9;
  s.places = 8;
  s.fetchedPlaces = {1, 2, 3, 4, 5, 6, 7, 8};
  s.hintPlaces = {2, 4, 6, 8};
  s.cartonPlace = 2;
  s.mixerPlace = 8;
  s.eggReadyFrames = {22, 73};
  s.mixEndFrame = 345;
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
      usedPairFade(1, 2, [this] { pairFadeEnding(1, 2, 4, 3); });
      break;
    case 4:
      usedPairFade(3, 4, [this] { pairFadeEnding(3, 4, 6, 5); });
      break;
    case 6:
      usedPairFade(5, 6, [this] { pairFadeEnding(5, 6, 8, 7); });
      break;
    case 3:
    case 5:
    case 7:
      dummy_mc = nullptr;
      nxtVar = str + 1;
      startfun();
      break;
    default:
      break;
  }
  auto b = bowl();
  commonTail(b && b->currentFrame() >= spec().mixEndFrame);
}

}  // namespace sf::Glazo
