#pragma once
// Glazo, step 3: the tin and the batter slide in, and the batter is poured into the tin.
#include "kit/mixing_level.hpp"

namespace sf::Glazo {

class level3 : public kit::MixingLevel {
 public:
  static constexpr const char* SYMBOL = "Glazo.level3";
  static constexpr rt::Point kTinAt{430.2, 576.5};
  static constexpr rt::Point kBatterHome{873.1, 581.45};
  static constexpr double kSlideDelayMs = 500;
  explicit level3(const rt::art::ArtContext& art);

 protected:
  void start() override;
};

}  // namespace sf::Glazo
