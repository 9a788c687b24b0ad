#pragma once
// Cremolo, step 3: bake the pink batter into a sponge.
#include "kit/oven_level.hpp"

namespace sf::Cremolo {

class level3 : public kit::OvenLevel {
 public:
  static constexpr const char* SYMBOL = "Cremolo.level3";
  static constexpr const char* OVEN = "Cremolo.Oven3";
  explicit level3(const rt::art::ArtContext& art);
};

}  // namespace sf::Cremolo
