#pragma once
// Cremolo, step 1: fetch the bowl and the ingredients, pour, crack two eggs, mix.
#include "kit/mixing_level.hpp"

namespace sf::Cremolo {

class level1 : public kit::MixingLevel {
 public:
  static constexpr const char* SYMBOL = "Cremolo.level1";
  explicit level1(const rt::art::ArtContext& art);
};

}  // namespace sf::Cremolo
