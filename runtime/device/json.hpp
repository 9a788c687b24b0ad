#pragma once
// JSON for the runtime and the game: nlohmann's value type, a parser that never throws, a writer
// that never throws, and typed look-ups that answer "absent" for a missing key or a wrong type.
// Both the parser and the writer refuse values nested deeper than kMaxJsonDepth: the writer
// recurses once per level, so a deeper value (say, from a hostile file) could overflow the stack.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rt {

using json = nlohmann::json;

// Arrays and objects inside each other; far above any file or answer of ours.
inline constexpr std::size_t kMaxJsonDepth = 512;

// nullopt for anything that is not one complete JSON text (also invalid UTF-8 in strings) and
// for a text nested deeper than kMaxJsonDepth.
std::optional<json> parseJson(std::string_view text);

// How deeply arrays and objects are nested (0 for a scalar), counted without recursion.
std::size_t jsonDepth(const json& value);

// Compact text; invalid UTF-8 inside strings is replaced, never thrown. nullopt for a value
// nested deeper than kMaxJsonDepth.
std::optional<std::string> writeJson(const json& value, int indent = -1);

// Member look-ups on an object (nullopt when `obj` is not an object, the key is missing or the
// value has another type). Numbers: integers convert to double; a double converts to an integer
// only when it is whole and in range.
std::optional<std::string> jsonString(const json& obj, std::string_view key);
std::optional<bool> jsonBool(const json& obj, std::string_view key);
std::optional<std::int64_t> jsonInt(const json& obj, std::string_view key);
std::optional<double> jsonNumber(const json& obj, std::string_view key);
const json* jsonMember(const json& obj, std::string_view key);

}  // namespace rt
