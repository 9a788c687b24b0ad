#pragma once
// Binds a level class and its clips to their art and makes the level known to the host by its
// class name. Levels whose art is not in the library stay unbound (the stand-ins cover them).
#include <string>

#include "kit/bowl_clip.hpp"
#include "runtime/art/library.hpp"
#include "shell/level_registry.hpp"

namespace sf::kit {

template <class Level>
bool bindLevel(rt::art::Library& art, LevelRegistry& levels, const std::string& bowlSymbol,
               BowlTable table) {
  if (!art.has(Level::SYMBOL) || !art.has(bowlSymbol)) return false;
  BowlClip::setTable(bowlSymbol, std::move(table));
  art.registerClass<BowlClip>(bowlSymbol);
  art.registerClass<Level>(Level::SYMBOL);
  levels.add(Level::SYMBOL, [art] { return art.make(Level::SYMBOL); });
  return true;
}

}  // namespace sf::kit
