/*
 * Builds the table of entry positions that kit::DecoratingLevel takes for this recipe; items 2 and
 * 3 share one point.
 */
#include "Glazo/level5.hpp"

namespace sf::Glazo {
namespace {

kit::DecoratingTables makeTables() {
  kit::DecoratingTables t;
  t.bowlIn = {381.95, 605};
  t.item2In = {851.4, 611.15};
  t.item3In = {851.4, 611.15};
  t.chaseIn = {881, 590};
  return t;
}

}  // namespace

level5::level5(const rt::art::ArtContext& art)
    : DecoratingLevel(art, kit::Recipe::Glazo, makeTables()) {}

}  // namespace sf::Glazo
