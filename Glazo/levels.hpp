#pragma once
#include "runtime/art/library.hpp"
#include "shell/level_registry.hpp"

namespace sf::Glazo {
// Binds every built level of the recipe, its bowls and cupboards, to their art.
void registerLevels(rt::art::Library& art, LevelRegistry& levels);
}  // namespace sf::Glazo
