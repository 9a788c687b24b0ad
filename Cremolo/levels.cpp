#include "Cremolo/levels.hpp"

#include "Cremolo/level1.hpp"
#include "Cremolo/level3.hpp"
#include "Cremolo/level4.hpp"
#include "kit/level_binding.hpp"
#include "kit/oven_clip.hpp"

namespace sf::Cremolo {

void registerLevels(rt::art::Library& art, kit::LevelRegistry& levels) {
  kit::BowlTable bowl1;
  bowl1.stops = {{40, "tweenfun"},    {48, ""},          {62, "tweenfunr1"},
                 {91, "tweenfunr"},   {98, ""},          {112, "tweenfunr1"},
                 {141, "tweenfunr2"}, {181, "tweenfun"}, {221, "tweenfun"},
                 {223, "mixCallFun"}, {261, "tweenfun"}};
  bowl1.sounds = {{6, "powder2"}, {44, "eggt"},  {51, "eggt"},     {68, "eggc"}, {95, "eggt"},
                  {101, "eggt"},  {119, "eggc"}, {147, "powder2"}, {186, "Milk"}};
  kit::bindLevel<level1>(art, levels, "Cremolo.Bowl1", bowl1);

  if (art.has(level3::OVEN)) art.registerClass<kit::OvenClip>(level3::OVEN);
  kit::bindLevel<level3>(art, levels);
  if (art.has(level4::OVEN)) art.registerClass<kit::OvenClipWaitingForDish>(level4::OVEN);
  kit::bindLevel<level4>(art, levels);
}

}  // namespace sf::Cremolo
