/*
 * Hands kit::OvenLevel the recipe and this level's hand positions; the switch and the end of the
 * countdown use the same point.
 */
#include "Glazo/level4.hpp"

namespace sf::Glazo {

level4::level4(const rt::art::ArtContext& art)
    : OvenLevel(art, kit::Recipe::Glazo,
                {.handLoaded = {606.95, 423},
                 .handSwitch = {1195.45, 494},
                 .handCountdownEnd = {1195.45, 494},
                 .handCarryOut = {224.9, 413},
                 .endPauseMs = 0,
                 .endDelayMs = 1000}) {}

}  // namespace sf::Glazo
