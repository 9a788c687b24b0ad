#pragma once
// How vector paths are filled and stroked. Colours are 0xRRGGBB with a separate alpha.
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "runtime/core/geometry.hpp"

namespace rt {

struct SolidFill {
  std::uint32_t rgb = 0;
  double alpha = 1;
  friend bool operator==(const SolidFill&, const SolidFill&) = default;
};

struct GradientStop {
  double offset = 0;  // 0..1 along the gradient
  std::uint32_t rgb = 0;
  double alpha = 1;
  friend bool operator==(const GradientStop&, const GradientStop&) = default;
};

// Colour changes along the line from `from` to `to`; beyond the ends the end colours continue.
struct LinearGradient {
  Point from, to;
  std::vector<GradientStop> stops;
  friend bool operator==(const LinearGradient&, const LinearGradient&) = default;
};

// Colour changes from `focus` (the centre unless given) out to the circle around `center`.
struct RadialGradient {
  Point center;
  double radius = 0;
  std::vector<GradientStop> stops;
  std::optional<Point> focus;
  friend bool operator==(const RadialGradient&, const RadialGradient&) = default;
};

using Paint = std::variant<SolidFill, LinearGradient, RadialGradient>;

// NonZero fills the union of overlapping sub-paths drawn the same way round (two circles
// give their union); EvenOdd cuts a hole where an even number of sub-paths overlap.
enum class FillRule { NonZero, EvenOdd };

enum class LineCap { Round, Butt, Square };
enum class LineJoin { Round, Miter, Bevel };

struct Stroke {
  double width = 1;  // in local units; scales with the object
  Paint paint = SolidFill{};
  LineCap cap = LineCap::Round;
  LineJoin join = LineJoin::Round;
  double miterLimit = 3;
  friend bool operator==(const Stroke&, const Stroke&) = default;
};

}  // namespace rt
