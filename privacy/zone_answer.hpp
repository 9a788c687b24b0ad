#pragma once
// The privacy server's zone answer: whether the consent bar is to be shown, and its texts.
#include <optional>
#include <string>
#include <string_view>

namespace sf::privacy {

struct ZoneAnswer {
  bool ans = false;
  std::string text_msg, learn_more_msg, learn_more_link, okay_button_msg;  // "" when not given
};

// Caps of this system's own on what the server may put on the bar.
inline constexpr std::size_t kMaxMessageChars = 1000;
inline constexpr std::size_t kMaxWordsChars = 100;

// Nothing when the answer is not a JSON object or is an empty one. Texts are cut to their caps
// (in characters); a key missing or of another type counts as not given.
std::optional<ZoneAnswer> parseZoneAnswer(std::string_view body);

}  // namespace sf::privacy
