#pragma once
// The serving level, the last of a recipe: the plate grows in, a category and an option from
// the side panels decorate it, done starts the meal, three bites inside the bite zone eat it,
// and the end screen slides in (the level's more-games button, play again, the banner slot)
// before the interstitial is asked for. Play again leads back to the title with level 1.
//
// Bites cut the plate through an erase cover over `mc`, into which the plate is moved.
#include <map>

#include "kit/erase_cover.hpp"
#include "kit/level.hpp"
#include "runtime/core/animated_sprite.hpp"

namespace sf::kit {

struct ServingTables {
  // The bite zone in level coordinates; a bite lies strictly inside it.
  rt::Rect biteZone{500, 400, 200, 200};
  bool clickOnDone = false;
};

class ServingLevel : public Level {
 public:
  static constexpr int kBites = 3;
  static constexpr double kBite = 40;

  ServingLevel(const rt::art::ArtContext& art, Recipe recipe, ServingTables tables);
  ~ServingLevel() override;

  // ---- Level state (under the names the game's levels use) ----
  int str = 0;   // the chosen category
  int str4 = 0;  // the chosen option
  int cout = 0;  // bites so far

  bool eating() const { return !bites_.empty(); }
  bool endScreen() const { return endScreen_; }
  const EraseCover& cover() const { return cover_; }
  const ServingTables& tables() const { return tables_; }

  std::vector<std::string> childrenRead() const override;

 protected:
  void start() override;

 private:
  rt::AnimatedSpritePtr child(const std::string& path) const;
  void armPress(rt::DisplayObject& sprite, std::function<void()> fn);
  void disarmPress(rt::DisplayObject& sprite);
  void armButtons(const std::string& panel, void (ServingLevel::*fn)(int));
  void category(int c);
  void option(int o);
  void done();
  void startEating();
  void bite(rt::Point stage);
  void showEndScreen();
  void showAdNetworkNow();
  void again();
  void leave();

  ServingTables tables_;
  double scaleX_ = 1, scaleY_ = 1;  // the plate's placed scale
  EraseCover cover_;
  std::map<const rt::DisplayObject*, rt::Subscription> presses_;
  rt::ListenerScope bites_;
  bool endScreen_ = false;
  bool left_ = false;
};

}  // namespace sf::kit
