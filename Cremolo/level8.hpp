#pragma once
// Cremolo, step 8: the dessert decorated, eaten in three bites, and the end of the recipe.
#include "kit/serving_level.hpp"

namespace sf::Cremolo {

class level8 : public kit::ServingLevel {
 public:
  static constexpr const char* SYMBOL = "Cremolo.level8";
  explicit level8(const rt::art::ArtContext& art);
};

}  // namespace sf::Cremolo
