/*
 * Sets up a mixing level whose nine shelf items stand in four cupboards, and chains its eight
 * places in pairs. An odd place coming home arms its partner; places 2, 4 and 6 fade their pair
 * out for the next one.
 */
#include "Glazo/level1.hpp"

namespace sf::Glazo {
namespace {

kit::LevelTables makeTables() {
  kit::LevelTables s;
  s.slots = {{0, 0},     {1009, 290}, {285, 211},  {141, 183},  {1211, 295},
             {990, 182}, {1137, 166}, {1153, 306}, {1189, 166}, {288, 250}};
  s.cupboardIngredientsDirect = false;
  s.cupboardIngredients = 9;
  // Keys are item numbers, one above the place filled: item 9 in cupboardC is the mixer, place 8.
  s.cupboards = {{1, "cupboardD"}, {2, "cupboardC"}, {3, "cupboardB"},
                 {4, "cupboardA"}, {5, "cupboardD"}, {6, "cupboardA"},
                 {7, "cupboardA"}, {8, "cupboardA"}, {9, "cupboardC"}};
  s.fetchedPlaces = {1, 2, 3, 4, 5, 6, 7, 8};
  s.hintPlaces = {2, 4, 6, 8};
  s.cartonPlace = 2;
  s.mixerPlace = 8;
  s.eggReadyFrames = {22, 73};
  s.mixEndFrame = 345;
  s.endFrame = 345;
  return s;
}

}  // namespace

level1::level1(const rt::art::ArtContext& art)
    : MixingLevel(art, kit::Recipe::Glazo, makeTables()) {
  afterHome(1, [this] { crackEggs(2); });
  afterHome(2, [this] { fadePair(1, 2, 4, 3); });
  afterHome(3, [this] { armNext(4); });
  afterHome(4, [this] { fadePair(3, 4, 6, 5); });
  afterHome(5, [this] { armNext(6); });
  afterHome(6, [this] { fadePair(5, 6, 8, 7); });
  afterHome(7, [this] { armNext(8); });
}

}  // namespace sf::Glazo
