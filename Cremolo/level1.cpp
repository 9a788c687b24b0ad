/*
 * Feeds a mixing level its table of positions and clip frames, then chains the places: when one is
 * home, its handler arms the next or fades a pair.
 */
#include "Cremolo/level1.hpp"

namespace sf::Cremolo {
namespace {

kit::LevelTables makeTables() {
  kit::LevelTables s;
  s.slots = {{0, 0}, {842, 195}, {814, 342}, {102, 272}, {760, 186}, {777, 276}, {712, 276}};
  s.cupboardIngredients = 6;
  s.fetchedPlaces = {1, 2, 3, 4, 5};
  s.hintPlaces = {2, 4, 5};
  s.cartonPlace = 2;
  s.mixerPlace = 5;
  // Both frames are also stops of Cremolo.Bowl1 in registerLevels, so change them together.
  s.eggReadyFrames = {40, 91};
  s.mixEndFrame = 261;
  s.endFrame = 261;
  return s;
}

}  // namespace

level1::level1(const rt::art::ArtContext& art)
    : MixingLevel(art, kit::Recipe::Cremolo, makeTables()) {
  afterHome(1, [this] { crackEggs(2); });
  afterHome(2, [this] { fadePair(2, 1, 4, 3); });
  afterHome(3, [this] { armNext(4); });
  afterHome(4, [this] { fadePair(3, 4, 6, 5); });
}

}  // namespace sf::Cremolo
