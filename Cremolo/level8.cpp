/*
 * Configures the shared serving level, which runs the step itself.
 */
#include "Cremolo/level8.hpp"

namespace sf::Cremolo {

level8::level8(const rt::art::ArtContext& art)
    : ServingLevel(art, kit::Recipe::Cremolo, {{500, 400, 200, 200}, false}) {}

}  // namespace sf::Cremolo
