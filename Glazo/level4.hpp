#pragma once
// Glazo, step 4: bake the chocolate batter into a loaf.
#include "kit/oven_level.hpp"

namespace sf::Glazo {

class level4 : public kit::OvenLevel {
 public:
  static constexpr const char* SYMBOL = "Glazo.level4";
  static constexpr const char* OVEN = "Glazo.Oven4";
  explicit level4(const rt::art::ArtContext& art);
};

}  // namespace sf::Glazo
