#pragma once
// Reading the members of one object of an art file, with an error (file:line) for every
// member of the wrong type and for every key nobody asked for.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/art/doc.hpp"
#include "runtime/art/model.hpp"

namespace rt::art {

class Fields {
 public:
  // `what` names the object in messages ("keyframe", "shape item").
  Fields(const doc::Node& node, std::string what, std::vector<Error>& errors);

  const doc::Node& node() const { return node_; }
  const std::string& what() const { return what_; }
  std::vector<Error>& errors() { return errors_; }
  bool has(std::string_view key) const { return node_.find(key) != nullptr; }
  // The member's value, marking the key as known. Null when absent.
  const doc::Node* get(std::string_view key);
  // Marks keys as known without reading them (another reader takes them).
  void accept(std::initializer_list<std::string_view> keys);

  std::optional<double> number(std::string_view key);
  std::optional<int> integer(std::string_view key, int min, int max);
  std::optional<bool> boolean(std::string_view key);
  std::optional<std::string> string(std::string_view key);
  // One of `choices`; its index.
  std::optional<int> choice(std::string_view key, std::initializer_list<std::string_view> choices);
  std::optional<Color> color(std::string_view key);
  // A list of exactly `n` numbers (any count when n is 0).
  std::optional<std::vector<double>> numbers(std::string_view key, std::size_t n);

  void error(const doc::Node& at, std::string message);
  void error(std::string_view key, std::string message);  // at the key, or the object
  // Reports every key that was not read. Call once, after reading.
  void finish();

 private:
  const doc::Node& node_;
  std::string what_;
  std::vector<Error>& errors_;
  std::set<std::string, std::less<>> used_;
  std::set<std::string, std::less<>> asked_;
};

// "#RGB", "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> parseColor(std::string_view s);

// Nearest known word for "did you mean" hints, or "".
std::string nearest(std::string_view word, const std::vector<std::string>& known);

}  // namespace rt::art
