#pragma once
#include "kit/level_registry.hpp"
#include "runtime/art/library.hpp"

namespace sf::Cremolo {
// Binds every built level of the recipe to its art.
void registerLevels(rt::art::Library& art, kit::LevelRegistry& levels);
}  // namespace sf::Cremolo
