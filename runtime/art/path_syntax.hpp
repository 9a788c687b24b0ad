#pragma once
// Outline paths written like SVG path data: "M 0 0 L 10 0 Q 20 0 20 10 C ... Z".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/art/model.hpp"

namespace rt::art {

struct PathSyntaxError {
  std::size_t offset = 0;  // byte offset into the text
  std::string message;
};

// Commands M L H V Q C Z (lower case: relative), with implicit repetition. The result is
// absolute Move/Line/Quad/Cubic/Close operations; H and V become lines.
std::vector<PathOp> parsePath(std::string_view text, std::optional<PathSyntaxError>& error);

}  // namespace rt::art
