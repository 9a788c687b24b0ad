#include "Glazo/level6.hpp"

namespace sf::Glazo {

// The bite zone is wider than Cremolo's, and done clicks.
level6::level6(const rt::art::ArtContext& art)
    : ServingLevel(art, kit::Recipe::Glazo, {{500, 400, 250, 200}, true}) {}

}  // namespace sf::Glazo
