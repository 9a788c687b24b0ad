#pragma once
// Styles for HTML text, by tag name ("a", "p", "h1") or class (".note").
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/text/text_format.hpp"

namespace rt {

class StyleSheet {
 public:
  // Names are case-insensitive; a class name starts with a dot.
  void setStyle(std::string_view name, const TextFormat& style);
  std::optional<TextFormat> style(std::string_view name) const;
  std::vector<std::string> styleNames() const;
  void clear() { styles_.clear(); }

  // Reads rules such as `a { font-weight: bold; color: #FF9715; }` and adds them. Understood
  // properties: color, font-family, font-size, font-weight, font-style, text-decoration,
  // text-align, leading (also in camel case: fontWeight). Unknown properties are skipped;
  // returns false if the text is not a list of rules.
  bool parseCSS(std::string_view css);

 private:
  std::map<std::string, TextFormat> styles_;
};

}  // namespace rt
