#pragma once
// The syntax layer of art files: JSON with comments, trailing commas and bare keys, parsed
// into a tree in which every value and key remembers its line and column. The loader needs
// those positions for errors found long after parsing (unknown symbols, bad fields).
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/art/error.hpp"

namespace rt::art::doc {

struct Node;

struct Member {
  std::string key;
  Pos keyPos;
  std::shared_ptr<Node> value;
};

using Array = std::vector<Node>;
using Object = std::vector<Member>;  // in file order; keys are unique

struct Node {
  Pos pos;
  std::variant<std::nullptr_t, bool, double, std::string, Array, Object> value;

  bool isNull() const { return std::holds_alternative<std::nullptr_t>(value); }
  bool isBool() const { return std::holds_alternative<bool>(value); }
  bool isNumber() const { return std::holds_alternative<double>(value); }
  bool isString() const { return std::holds_alternative<std::string>(value); }
  bool isArray() const { return std::holds_alternative<Array>(value); }
  bool isObject() const { return std::holds_alternative<Object>(value); }
  bool asBool() const { return std::get<bool>(value); }
  double asNumber() const { return std::get<double>(value); }
  const std::string& asString() const { return std::get<std::string>(value); }
  const Array& asArray() const { return std::get<Array>(value); }
  const Object& asObject() const { return std::get<Object>(value); }
  // Member by key, or null.
  const Member* find(std::string_view key) const;
  // "number", "string", ... for messages.
  const char* typeName() const;
};

// Parses one file's text. On a syntax error returns false and adds one error; `out` then
// holds nothing useful.
bool parse(std::string_view text, const std::shared_ptr<const std::string>& file, Node& out,
           std::vector<Error>& errors);

// A key of the document's top-level object and the byte offset where it starts.
struct TopKey {
  std::string name;
  std::size_t offset = 0;
};

// The keys of the top-level object, found by skimming over the values without building them
// (an index of a file's symbols costs far less than reading it). Returns false where the text
// does not skim as an object of keys; parse() then says why. A true answer does not promise
// that parse() succeeds.
bool topLevelKeys(std::string_view text, std::vector<TopKey>& out);

// The line and column (in characters, as parse() counts them) of a byte offset.
Pos positionOf(std::string_view text, std::size_t offset,
               const std::shared_ptr<const std::string>& file);

}  // namespace rt::art::doc
