#pragma once
// Binds a level class and its clips to their art and makes the level known to the host by its
// class name. A level whose art is not in the library stays unbound, and the host's making it
// is then a programming error (the registry throws).
#include <string>

#include "kit/bowl_clip.hpp"
#include "kit/level_registry.hpp"
#include "runtime/art/library.hpp"

namespace sf::kit {

// A level with no bowl (oven, decorating, serving levels bind their own clips first).
template <class L>
bool bindLevel(rt::art::Library& art, LevelRegistry& levels) {
  if (!art.has(L::SYMBOL)) return false;
  art.registerClass<L>(L::SYMBOL);
  levels.add(L::SYMBOL, [art] { return art.make(L::SYMBOL); });
  return true;
}

// A level with its bowl clip and the bowl's table.
template <class L>
bool bindLevel(rt::art::Library& art, LevelRegistry& levels, const std::string& bowlSymbol,
               BowlTable table) {
  if (!art.has(L::SYMBOL) || !art.has(bowlSymbol)) return false;
  BowlClip::setTable(bowlSymbol, std::move(table));
  art.registerClass<BowlClip>(bowlSymbol);
  return bindLevel<L>(art, levels);
}

}  // namespace sf::kit
