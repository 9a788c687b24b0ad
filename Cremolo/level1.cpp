#include "Cremolo/level1.hpp"

namespace sf::Cremolo {
namespace {

using kit::Continuation;

kit::LevelTables makeTables() {
  kit::LevelTables s;
  s.cremolo = true;
  s.slots = {{0, 0}, {842, 195}, {814, 342}, {102, 274}, {826, 130}, {777, 276}, {712, 276}};
  s.cupboardIngredients = 6;
  s.fetchedPlaces = {1, 2, 3, 4, 5};
  s.hintPlaces = {2, 4, 5};
  s.cartonPlace = 2;
  s.mixerPlace = 5;
  s.eggReadyFrames = {40, 91};
  s.mixEndFrame = 261;
  s.endFrame = 261;
  s.continuations = {{1, Continuation::eggCrack(2)},
                     {2, Continuation::pairFade(2, 1, 4, 3)},
                     {3, Continuation::handHint(4)},
                     {4, Continuation::pairFade(3, 4, 6, 5)}};
  return s;
}

}  // namespace

level1::level1(const rt::art::ArtContext& art) : MixingLevel(art, makeTables()) {}

}  // namespace sf::Cremolo
