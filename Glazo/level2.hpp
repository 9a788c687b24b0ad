#pragma once
// Glazo, step 2: three pours and the mixer, then rub the dusty patch with the sponge.
#include "kit/mixing_level.hpp"

namespace sf::Glazo {

class level2 : public kit::MixingLevel {
 public:
  static constexpr const char* SYMBOL = "Glazo.level2";
  static constexpr int kRubFrames = 35;
  static constexpr rt::Point kToolHome{800, 580};
  explicit level2(const rt::art::ArtContext& art);
  ~level2() override;

  // Counted rub moves so far (every second one advances the loader).
  int rubMoves() const { return rubCounter_; }

 protected:
  void repeatfun1() override;
  void beforeReturnHome(int placeNumber) override;
  void itemfun1(rt::MouseEvent& e) override;

 private:
  void rubMove(rt::MouseEvent& e);
  void rubDone();
  int rubCounter_ = 0;
  int rubStep_ = 0;
};

}  // namespace sf::Glazo
