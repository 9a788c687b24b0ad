#pragma once
// Cremolo, step 7: the bowl fetched from its shelf, strawberry sauce and vanilla icing poured
// on the dessert and each spread with the spatula.
#include "kit/decorating_level.hpp"

namespace sf::Cremolo {

class level7 : public kit::DecoratingLevel {
 public:
  static constexpr const char* SYMBOL = "Cremolo.level7";
  static constexpr const char* BOWL = "Cremolo.L7.DecorBowl";
  explicit level7(const rt::art::ArtContext& art);
};

}  // namespace sf::Cremolo
