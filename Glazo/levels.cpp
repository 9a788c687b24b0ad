/*
 * Connects the recipe's art symbols to the classes that drive them and binds its six levels. The
 * bowls of the first three levels carry tables that pair numbers with names, while the decorating
 * bowl takes its table from the kit. Symbols registered directly are looked up in the library
 * first, so absent art is skipped.
 */
#include "Glazo/levels.hpp"

#include "Glazo/level1.hpp"
#include "Glazo/level2.hpp"
#include "Glazo/level3.hpp"
#include "Glazo/level4.hpp"
#include "Glazo/level5.hpp"
#include "Glazo/level6.hpp"
#include "kit/cupboard_clip.hpp"
#include "kit/level_binding.hpp"
#include "kit/oven_clip.hpp"

namespace sf::Glazo {

void registerLevels(rt::art::Library& art, kit::LevelRegistry& levels) {
  // Tries Glazo.CupboardA to Glazo.CupboardH; a letter without art is passed over and the loop
  // goes on.
  for (char c = 'A'; c <= 'H'; ++c) {
    std::string symbol = std::string("Glazo.Cupboard") + c;
    if (art.has(symbol)) art.registerClass<kit::CupboardClip>(symbol);
  }

  kit::BowlTable bowl1;
  // The number tells the entries apart, so one name may recur; both lists are kept in ascending
  // order.
  bowl1.stops = {{22, "tweenfun"},    {30, ""},          {44, "tweenfunr1"},
                 {73, "tweenfunr"},   {81, ""},          {95, "tweenfunr1"},
                 {124, "tweenfunr2"}, {164, "tweenfun"}, {204, "tweenfun"},
                 {245, "tweenfun"},   {285, "tweenfun"}, {305, "tweenfun"},
                 {307, "mixCallFun"}, {345, "tweenfun"}};
  bowl1.sounds = {{6, "objectPut"}, {27, "eggt"},     {33, "eggt"},  {51, "eggc"},
                  {78, "eggt"},     {84, "eggt"},     {102, "eggc"}, {129, "powder2"},
                  {172, "powder2"}, {212, "powder2"}, {249, "Milk"}};
  kit::bindLevel<level1>(art, levels, "Glazo.Bowl1", bowl1);

  kit::BowlTable bowl2;
  bowl2.stops = {{20, "tweenfun"},
                 {60, "tweenfun"},
                 {100, "tweenfun"},
                 {102, "mixCallFun"},
                 {140, "tweenfun"}};
  bowl2.sounds = {{5, "objectPut"}, {29, "Milk"}, {68, "Milk"}};
  kit::bindLevel<level2>(art, levels, "Glazo.Bowl2", bowl2);

  kit::BowlTable tin;
  tin.stops = {{40, "tweenfun"}};
  tin.sounds = {{5, "oilPouring"}};
  kit::bindLevel<level3>(art, levels, "Glazo.Bowl3", tin);

  if (art.has(level4::OVEN)) art.registerClass<kit::OvenClip>(level4::OVEN);
  kit::bindLevel<level4>(art, levels);

  // Set outside the has() check and before the class is registered, so the table is already there
  // when the class is bound.
  kit::BowlClip::setTable(level5::BOWL, kit::DecorBowlClip::table());
  if (art.has(level5::BOWL)) art.registerClass<kit::DecorBowlClip>(level5::BOWL);
  kit::bindLevel<level5>(art, levels);
  kit::bindLevel<level6>(art, levels);
}

}  // namespace sf::Glazo
