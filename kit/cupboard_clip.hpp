#pragma once
// A cupboard: closed on frame 1 (its door `cup1` opens it), open on frame 2 with its
// ingredients pressable (presses go to the current level's cupboard fetch) and a door `cc`
// that swings between its two frames. Opening or swinging moves the fetch's hand hint.
#include "runtime/art/bound.hpp"
#include "runtime/core/events.hpp"
#include "runtime/core/input.hpp"

namespace sf::kit {

class Level;

class CupboardClip : public rt::art::Clip {
 public:
  explicit CupboardClip(const rt::art::ArtContext& art);

 private:
  // The host's current level.
  Level* level() const;
  void openFun(rt::MouseEvent&);
  void ingredientFun(rt::MouseEvent&);
  void doorFun(rt::MouseEvent&);
  void rehint();
  rt::ListenerScope presses_;
};

}  // namespace sf::kit
