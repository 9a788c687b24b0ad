/*
 * Turns the zone server's JSON into a ZoneAnswer, with a fallback for each field so that one bad
 * key does not lose the rest.
 */
#include "privacy/zone_answer.hpp"

#include "runtime/core/utf8.hpp"
#include "runtime/device/json.hpp"

namespace sf::privacy {
namespace {

// Decodes first because the cap counts code points, not bytes: cutting the UTF-8 itself could
// split a character.
std::string cut(const std::string& s, std::size_t maxChars) {
  std::u32string u = rt::decodeUtf8(s);
  if (u.size() <= maxChars) return s;
  return rt::encodeUtf8(u.substr(0, maxChars));
}

}  // namespace

std::optional<ZoneAnswer> parseZoneAnswer(std::string_view body) {
  std::optional<rt::json> answer = rt::parseJson(body);
  if (!answer || !answer->is_object() || answer->empty()) return std::nullopt;
  auto text = [&](const char* key, std::size_t cap) {
    return cut(rt::jsonString(*answer, key).value_or(""), cap);
  };
  ZoneAnswer z;
  z.ans = rt::jsonBool(*answer, "ans").value_or(false);
  z.text_msg = text("text_msg", kMaxMessageChars);
  z.learn_more_msg = text("learn_more_msg", kMaxWordsChars);
  z.learn_more_link = text("learn_more_link", 2048);
  z.okay_button_msg = text("okay_button_msg", kMaxWordsChars);
  return z;
}

}  // namespace sf::privacy
