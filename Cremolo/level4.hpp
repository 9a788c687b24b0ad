#pragma once
// Cremolo, step 4: fetch the baking tray from the shelf and bake its cookies. The oven's door
// stays shut until the tray has arrived.
#include "kit/cupboard_fetch.hpp"
#include "kit/oven_level.hpp"

namespace sf::Cremolo {

class level4 : public kit::OvenLevel {
 public:
  static constexpr const char* SYMBOL = "Cremolo.level4";
  static constexpr const char* OVEN = "Cremolo.Oven4";
  static constexpr rt::Point kTraySlot{215, 338};
  static constexpr double kHandAfterLandingMs = 300;
  explicit level4(const rt::art::ArtContext& art);

  std::vector<std::string> childrenRead() const override;

 protected:
  void dishArrives() override;

 private:
  void landed();
  kit::CupboardFetch fetch_;
};

}  // namespace sf::Cremolo
