#pragma once
// Cremolo, step 6: the pink cream. The vanilla sugar is snipped open before it pours; milk,
// cream and strawberry milk slide in, the syrup and the mixer come from the shelves.
#include "kit/mixing_level.hpp"

namespace sf::Cremolo {

class level6 : public kit::MixingLevel {
 public:
  static constexpr const char* SYMBOL = "Cremolo.level6";
  static constexpr rt::Point kOpenedHome{700, 540};
  static constexpr double kOpenedOffStage = 1600;
  static constexpr double kPanelDelayMs = 1000, kFadeDelayMs = 2000;
  static constexpr rt::Point kMilkAt{1026.7, 559.35};
  static constexpr rt::Point kCreamAt{718.05, 586.25};
  static constexpr rt::Point kPinkMilkAt{1077.35, 586.15};
  explicit level6(const rt::art::ArtContext& art);

  // The packet has been snipped open (`mkvar`).
  bool mkvar = false;

 protected:
  void start() override;

 private:
  void openPacket();
  void slideInCreamAndPinkMilk();
};

}  // namespace sf::Cremolo
