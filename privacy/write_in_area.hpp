#pragma once
// Fitting a text into a field for the privacy panel and bar: the text placement's fitting, with
// the start size given directly, the field's own format made bold, no per-language additive,
// nothing remembered for a language change, and centring on the field's own half height.
#include <string_view>

#include "runtime/text/text_field.hpp"

namespace sf::privacy {

// Returns the size reached.
int writeInArea(rt::TextField& field, std::string_view text, int lines = 1, int size = -1,
                bool centre = true);

}  // namespace sf::privacy
