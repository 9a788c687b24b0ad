#pragma once
// Cremolo, step 5: two batches. Three eggs into the bowl, their yolks carried one by one into
// the box with the scoop, then the whites whipped in the bowl and the yolks in the box.
#include "kit/mixing_level.hpp"

namespace sf::Cremolo {

class level5 : public kit::MixingLevel {
 public:
  static constexpr const char* SYMBOL = "Cremolo.level5";
  static constexpr int kScoops = 3;
  static constexpr int kBoxMixEndFrame = 118;
  static constexpr rt::Point kBowlBesideBox{654.5, 581.75};
  static constexpr rt::Point kScoopHome{1012.7, 621.3};
  static constexpr rt::Point kBoxOut{-296.7, 583.4};
  static constexpr rt::Point kBowlForMix{514.5, 581.75};
  static constexpr rt::Point kBowlOut{-265.5, 581.75};
  static constexpr rt::Point kBoxForMix{529.3, 583.4};
  explicit level5(const rt::art::ArtContext& art);

  // Full scoops emptied into the box; the box has been brought.
  int count = 0;
  bool boxvar = false;

  rt::AnimatedSpritePtr box() const { return child<rt::AnimatedSprite>("box"); }
  std::vector<std::string> childrenRead() const override;

 protected:
  void start() override;

 private:
  enum class Batch { Bowl, Box, Done };
  void boxLanded();
  std::vector<kit::Carry::Target> scoopTargets();
  std::vector<kit::Carry::Target> mixerTargets();
  void scoopInBowl();
  void scoopInBox();
  void mixerIn(const rt::AnimatedSpritePtr& vessel);
  void func1();
  void truefun();
  void mixCallFunb();
  void scoopsDone();
  void bowlBatchDone();
  void slide(const rt::DisplayObjectPtr& sprite, rt::Point to, std::function<void()> then);
  Batch batch_ = Batch::Bowl;
};

}  // namespace sf::Cremolo
