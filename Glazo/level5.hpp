#pragma once
// Glazo, step 5: the bowl slides in, chocolate glaze and caramel cream poured on the dessert
// and each spread with the spatula.
#include "kit/decorating_level.hpp"

namespace sf::Glazo {

class level5 : public kit::DecoratingLevel {
 public:
  static constexpr const char* SYMBOL = "Glazo.level5";
  static constexpr const char* BOWL = "Glazo.L5.DecorBowl";
  explicit level5(const rt::art::ArtContext& art);
};

}  // namespace sf::Glazo
