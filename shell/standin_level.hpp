#pragma once
// A temporary level for recipe steps that are not built yet: a card that finishes the level
// when it is tapped, so that the flow around the levels can be played.
#include <string>

#include "runtime/art/bound.hpp"
#include "runtime/core/input.hpp"

namespace sf::kit {
class LevelRegistry;
}

namespace sf {

class StandinLevel : public rt::art::Group {
 public:
  static constexpr const char* SYMBOL = "StandinLevel";
  StandinLevel(const rt::art::Library& art, std::string recipe, int level);

  const std::string& recipe() const { return recipe_; }
  int level() const { return level_; }

 private:
  void finish(rt::MouseEvent&);
  std::string recipe_;
  int level_;
  bool finished_ = false;
};

// Every level class name without a real level resolves to a stand-in.
void registerStandinLevels(const rt::art::Library& art, kit::LevelRegistry& registry);

}  // namespace sf
