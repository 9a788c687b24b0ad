#pragma once
// A whole argument read as a finite number, or nothing (for the command line and the script).
#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace sf::app {

inline std::optional<double> number(const std::string& s) {
  double v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace sf::app
