#include "Glazo/level1.hpp"

namespace sf::Glazo {
namespace {

using kit::Continuation;

kit::LevelTables makeTables() {
  kit::LevelTables s;
  s.cremolo = false;
  s.slots = {{0, 0},     {1009, 250}, {285, 211}, {133, 135}, {1211, 255},
             {990, 142}, {1137, 126}, {1153, 266}, {1189, 126}, {288, 250}};
  s.cupboardIngredientsDirect = false;
  s.cupboardIngredients = 9;
  s.fetchedPlaces = {1, 2, 3, 4, 5, 6, 7, 8};
  s.hintPlaces = {2, 4, 6, 8};
  s.cartonPlace = 2;
  s.mixerPlace = 8;
  s.eggReadyFrames = {22, 73};
  s.mixEndFrame = 345;
  s.endFrame = 345;
  s.continuations = {{1, Continuation::eggCrack(2)},         {2, Continuation::pairFade(1, 2, 4, 3)},
                     {3, Continuation::handHint(4)},         {4, Continuation::pairFade(3, 4, 6, 5)},
                     {5, Continuation::handHint(6)},         {6, Continuation::pairFade(5, 6, 8, 7)},
                     {7, Continuation::handHint(8)}};
  return s;
}

}  // namespace

level1::level1(const rt::art::ArtContext& art) : MixingLevel(art, makeTables()) {}

}  // namespace sf::Glazo
