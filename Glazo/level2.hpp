#pragma once
// Glazo, step 2: three pours and the mixer, then rub the dusty patch with the sponge.
#include "kit/mixing_level.hpp"
#include "kit/rub.hpp"

namespace sf::Glazo {

class level2 : public kit::MixingLevel {
 public:
  static constexpr const char* SYMBOL = "Glazo.level2";
  static constexpr int kRubFrames = 35;
  static constexpr rt::Point kToolHome{800, 580};
  static constexpr rt::Point kRubHint{530, 181};
  explicit level2(const rt::art::ArtContext& art);

  // Counted rub moves so far (every second one advances the loader).
  int rubMoves() const { return rub_.counted(); }

  std::vector<std::string> childrenRead() const override;

 private:
  void takeTool(const rt::DisplayObjectPtr& tool);
  bool rubStep();
  void rubDone();
  kit::Rub rub_;
};

}  // namespace sf::Glazo
