#pragma once
// Indexed instance names: "item5" is place 5, "egg2" egg 2, "it3" cupboard ingredient 3.
#include <string>
#include <string_view>

namespace sf::kit {

// The number at the end of a name, or 0 when it has none.
inline int indexOf(std::string_view name) {
  std::size_t i = name.size();
  while (i > 0 && name[i - 1] >= '0' && name[i - 1] <= '9') --i;
  if (i == name.size()) return 0;
  int n = 0;
  for (std::size_t k = i; k < name.size() && n < 100000; ++k) n = n * 10 + (name[k] - '0');
  return n;
}

inline std::string indexed(std::string_view prefix, int n) {
  return std::string(prefix) + std::to_string(n);
}

}  // namespace sf::kit
