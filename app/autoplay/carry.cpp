// A carried sprite that follows the pointer without a press (the scoop between the bowl and
// the box, an egg or the mixer left on the pointer): the bot takes it to where the fingertip
// rests and lets go there.
#include "app/autoplay/handlers.hpp"
#include "kit/hand_hint.hpp"
#include "kit/mixing_level.hpp"

namespace sf::app::bot {
namespace {

bool dropWhereTheHandPoints(Scene& s) {
  auto* level = dynamic_cast<kit::MixingLevel*>(&s.level);
  if (!level || !level->carry().carrying() || !level->hand().shown()) return false;
  auto tip = level->hand().fingertip();
  if (!tip) return false;
  s.play.moveTo(*tip);
  s.play.release(*tip);
  s.play.wait(0.5);
  return true;
}

}  // namespace

void addCarry(Handlers& h) { h.onScene(dropWhereTheHandPoints); }

}  // namespace sf::app::bot
