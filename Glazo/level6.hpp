#pragma once
// Glazo, step 6: the dessert decorated, eaten in three bites, and the end of the recipe.
#include "kit/serving_level.hpp"

namespace sf::Glazo {

class level6 : public kit::ServingLevel {
 public:
  static constexpr const char* SYMBOL = "Glazo.level6";
  explicit level6(const rt::art::ArtContext& art);
};

}  // namespace sf::Glazo
