/*
 * Configures the shared oven level with this recipe's hand positions and end timings; the baking
 * sequence itself belongs to the base class.
 */
#include "Cremolo/level3.hpp"

namespace sf::Cremolo {

level3::level3(const rt::art::ArtContext& art)
    : OvenLevel(art, kit::Recipe::Cremolo,
                {.handLoaded = {456.9, 409},
                 .handSwitch = {1125.45, 484},
                 .handCountdownEnd = {1129.1, 491.5},
                 .handCarryOut = {179, 460},
                 .endPauseMs = 500,
                 .endDelayMs = 1000}) {}

}  // namespace sf::Cremolo
