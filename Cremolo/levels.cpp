/*
 * Binds the recipe's eight levels to their art and registers the clip classes they use. A clip's
 * table pairs frames with the operation called on the level there, and a second list pairs frames
 * with sounds. Several of these frames appear again in the levels' own tables, so a change to a
 * clip has to be made in both places.
 */
#include "Cremolo/levels.hpp"

#include "Cremolo/level1.hpp"
#include "Cremolo/level2.hpp"
#include "Cremolo/level3.hpp"
#include "Cremolo/level4.hpp"
#include "Cremolo/level5.hpp"
#include "Cremolo/level6.hpp"
#include "Cremolo/level7.hpp"
#include "Cremolo/level8.hpp"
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

  kit::BowlTable tin;
  // Frame 40 is also level2's endFrame.
  tin.stops = {{40, "tweenfun"}};
  tin.sounds = {{5, "oilPouring"}};
  kit::bindLevel<level2>(art, levels, "Cremolo.Bowl2", tin);

  if (art.has(level3::OVEN)) art.registerClass<kit::OvenClip>(level3::OVEN);
  kit::bindLevel<level3>(art, levels);
  // This level uses the waiting variant of the oven clip because its tray has to be fetched first.
  if (art.has(level4::OVEN)) art.registerClass<kit::OvenClipWaitingForDish>(level4::OVEN);
  kit::bindLevel<level4>(art, levels);

  // The box is a second vessel clip: its stops call the level like the bowl's.
  kit::BowlTable box;
  // The three truefun stops match kScoops: at frame 78 count has reached 3 and truefun goes on to
  // scoopsDone. Frame 118 equals kBoxMixEndFrame, and its boxEnd ends the level.
  box.stops = {
      {26, "truefun"}, {52, "truefun"}, {78, "truefun"}, {80, "mixCallFunb"}, {118, "boxEnd"}};
  if (art.has("Cremolo.Box5")) {
    kit::BowlClip::setTable("Cremolo.Box5", box);
    art.registerClass<kit::BowlClip>("Cremolo.Box5");
  }
  kit::BowlTable bowl5;
  // Frames 49 and 97 are egg-ready frames in level5. The three func1 stops each hand back a full
  // scoop, and 251 is the level's mixEndFrame.
  bowl5.stops = {{8, ""},
                 {22, "tweenfunr1"},
                 {49, "tweenfunr"},
                 {56, ""},
                 {70, "tweenfunr1"},
                 {97, "tweenfunr"},
                 {104, ""},
                 {118, "tweenfunr1"},
                 {145, "tweenfunr2"},
                 {167, "func1"},
                 {189, "func1"},
                 {211, "func1"},
                 {213, "mixCallFun"},
                 {251, "tweenfun"}};
  bowl5.sounds = {{4, "eggt"},  {11, "eggt"},  {28, "eggc"},  {52, "eggt"}, {59, "eggt"},
                  {77, "eggc"}, {101, "eggt"}, {107, "eggt"}, {126, "eggc"}};
  kit::bindLevel<level5>(art, levels, "Cremolo.Bowl5", bowl5);

  kit::BowlTable bowl6;
  // The five tweenfun stops before 191 match the pours of places 1 to 5; 229 is level6's end
  // frame.
  bowl6.stops = {{40, "tweenfun"},  {80, "tweenfun"},    {120, "tweenfun"}, {149, "tweenfun"},
                 {189, "tweenfun"}, {191, "mixCallFun"}, {229, "tweenfun"}};
  bowl6.sounds = {{5, "powder2"}, {46, "Milk"}, {86, "Milk"}, {126, "Milk"}, {154, "Milk"}};
  kit::bindLevel<level6>(art, levels, "Cremolo.Bowl6", bowl6);

  kit::BowlClip::setTable(level7::BOWL, kit::DecorBowlClip::table());
  if (art.has(level7::BOWL)) art.registerClass<kit::DecorBowlClip>(level7::BOWL);
  kit::bindLevel<level7>(art, levels);
  kit::bindLevel<level8>(art, levels);
}

}  // namespace sf::Cremolo
