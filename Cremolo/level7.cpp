/*
 * Hands the shared decorating level its table, with the bowl fetch switched on and three positions
 * set.
 */
#include "Cremolo/level7.hpp"

namespace sf::Cremolo {
namespace {

kit::DecoratingTables makeTables() {
  kit::DecoratingTables t;
  t.fetchBowl = true;
  t.item2In = {822, 604};
  t.item3In = {813, 604};
  t.chaseIn = {811, 572};
  return t;
}

}  // namespace

level7::level7(const rt::art::ArtContext& art)
    : DecoratingLevel(art, kit::Recipe::Cremolo, makeTables()) {}

}  // namespace sf::Cremolo
