#pragma once
// Cremolo, step 2: the tin from the shelf, then the batter poured into it.
#include "kit/mixing_level.hpp"

namespace sf::Cremolo {

class level2 : public kit::MixingLevel {
 public:
  static constexpr const char* SYMBOL = "Cremolo.level2";
  static constexpr rt::Point kBatterHome{933.1, 571.65};
  static constexpr double kHintDelayMs = 300;
  explicit level2(const rt::art::ArtContext& art);

 protected:
  void start() override;
};

}  // namespace sf::Cremolo
