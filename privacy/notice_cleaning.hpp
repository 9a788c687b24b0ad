#pragma once
// Cleaning of the downloaded privacy notice before it is shown.
//
// The rule is 500 rounds of: remove the first two spaces in a row; remove the first tab;
// replace the first "<br /><br />" by "<br />"; remove the first "<br />". Then keep the text
// from the first "<body>" (from the start if there is none) up to and including the first
// "</body>" after it (to the end if there is none).
//
// Done literally that is 2000 searches and erasures over the whole text; here each pattern's
// search resumes where its last one stopped (an erasure can only make a new occurrence across
// its own seam, so only the few bytes before a seam are looked at again), over a linked list
// of the bytes made as far as the searches reach: the whole cleaning is one pass.
#include <string>
#include <string_view>

namespace sf::privacy {

inline constexpr int kCleaningRounds = 500;

std::string cleanNotice(std::string_view html, int rounds = kCleaningRounds);

// The body part of a cleaned text (the second step above).
std::string_view bodyPart(std::string_view text);

}  // namespace sf::privacy
