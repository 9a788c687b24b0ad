#pragma once
// A bowl clip: the vessel whose timeline plays every pour, egg tap, crack and mix. At its stop
// frames it stops and calls one operation of its level by name; at its sound frames it plays
// an effect through the host. Playing on from a frame it rests on does not run that frame
// again (the runtime's frame-action rule).
#include <map>
#include <string>

#include "runtime/art/bound.hpp"

namespace sf::kit {

struct BowlTable {
  // frame -> operation of the level ("" stops without a call)
  std::map<int, std::string> stops;
  // frame -> effect name
  std::map<int, std::string> sounds;
};

class BowlClip : public rt::art::Clip {
 public:
  explicit BowlClip(const rt::art::ArtContext& art);

  // The table of a bowl symbol; registered before the art makes any bowl.
  static void setTable(const std::string& symbol, BowlTable table);
  static const BowlTable* table(const std::string& symbol);
};

}  // namespace sf::kit
