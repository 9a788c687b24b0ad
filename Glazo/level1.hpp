#pragma once
// Glazo, step 1: the bowl and eight ingredients from four cupboards, two eggs, the mixer.
#include "kit/mixing_level.hpp"

namespace sf::Glazo {

class level1 : public kit::MixingLevel {
 public:
  static constexpr const char* SYMBOL = "Glazo.level1";
  explicit level1(const rt::art::ArtContext& art);
};

}  // namespace sf::Glazo
