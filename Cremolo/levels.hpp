#pragma once
#include "runtime/art/library.hpp"
#include "shell/level_registry.hpp"

namespace sf::Cremolo {
// Binds every built level of the recipe to its art.
void registerLevels(rt::art::Library& art, LevelRegistry& levels);
}  // namespace sf::Cremolo
