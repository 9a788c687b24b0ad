#pragma once
#include "kit/level_registry.hpp"
#include "runtime/art/library.hpp"

namespace sf::Glazo {
// Binds every built level of the recipe, its bowls and cupboards, to their art.
void registerLevels(rt::art::Library& art, kit::LevelRegistry& levels);
}  // namespace sf::Glazo
