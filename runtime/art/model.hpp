#pragma once
// What an art library holds once its files are read: symbols with their timelines and
// content, already checked. Plain data; the library turns it into display objects.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/art/error.hpp"
#include "runtime/core/filters.hpp"
#include "runtime/core/geometry.hpp"

namespace rt::art {

enum class Kind { Animated, Sprite, Shape, Text, Image };
const char* kindName(Kind k);

struct Color {
  std::uint32_t rgb = 0;  // 0xRRGGBB
  double alpha = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

struct GradientStop {
  double offset = 0;  // 0..1
  Color color;
};

struct Paint {
  enum class Type { None, Solid, Linear, Radial };
  Type type = Type::None;
  Color color;  // Solid
  // Linear: from (x0, y0) to (x1, y1). Radial: centre (x1, y1) with radius r1, focus (x0, y0).
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0, r1 = 0;
  std::vector<GradientStop> stops;
};

struct StrokeStyle {
  double width = 0;
  Color color;
};

struct PathOp {
  enum class Op { Move, Line, Quad, Cubic, Close };
  Op op = Op::Move;
  double v[6] = {0, 0, 0, 0, 0, 0};  // end point last: Line (x, y), Quad (cx, cy, x, y), ...
};

struct DrawItem {
  enum class Geom { Rect, RoundRect, Circle, Ellipse, Polygon, Path };
  Geom geom = Geom::Rect;
  // Rect: x, y, w, h. RoundRect: x, y, w, h, radius. Circle: cx, cy, r. Ellipse: cx, cy, rx, ry.
  std::vector<double> args;
  std::vector<Point> points;  // Polygon
  std::vector<PathOp> path;   // Path, in absolute coordinates
  Paint fill;
  std::optional<StrokeStyle> stroke;
  Pos pos;
};

struct ShapeDef {
  std::vector<DrawItem> items;
};

enum class Align { Left, Center, Right };

// A text field; its box runs from (0, 0) to (width, height) before the instance's transform.
struct TextDef {
  double width = 200, height = 40;
  std::string font;      // empty: the face chosen for the script
  std::string language;  // BCP 47; empty: the interface language
  double size = 24;
  bool bold = false;
  Color color{0x5A3A2E, 1};
  Align align = Align::Left;
  std::string text;
  bool html = false;
  bool multiline = false;
  bool wordWrap = false;
  double leading = 0;
};

struct ImageDef {
  std::string path;           // absolute, checked to exist and decode at load
  int width = 0, height = 0;  // filled in when the library decodes it
  bool smoothing = true;
  Pos pos;
};

struct Transform {
  double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
  bool visible = true;
  friend bool operator==(const Transform&, const Transform&) = default;
};

enum class Ease { Linear, In, Out, InOut };

// One keyframe of a run: the transform from `at` on, tweened to the next key when `tween`.
struct Key {
  int at = 1;
  Transform t;
  bool tween = false;
  Ease ease = Ease::Linear;
  Pos pos;
};

struct Symbol;

// One object on a layer over consecutive frames: a span of the timeline.
struct Run {
  int first = 1, last = 1;
  std::string name;        // instance name, may be empty
  std::string symbolName;  // referenced symbol; empty for inline content
  Pos symbolPos;
  const Symbol* symbol = nullptr;  // resolved after every file is read
  std::shared_ptr<Symbol> inlineContent;
  std::vector<Key> keys;  // at least one; the first at `first`
  // Set once when the object is made.
  std::optional<GlowFilter> glow;
  bool cacheAsBitmap = false;
  std::optional<bool> mouseEnabled;
  std::optional<bool> buttonMode;
  std::string mask;  // instance name of a sibling that masks this object
  Pos maskPos;
  bool animated() const { return keys.size() > 1; }
  // Whether keys differ in visibility (then the timeline drives `visible` too).
  bool animatesVisible() const;
};

struct Layer {
  std::string name;
  std::vector<Run> runs;
  Pos pos;
};

struct Label {
  std::string name;
  int frame = 1;
  Pos pos;
};

struct Symbol {
  std::string name;  // empty for inline content
  Kind kind = Kind::Sprite;
  int frames = 1;
  std::vector<Label> labels;
  std::vector<int> stops;
  std::vector<Layer> layers;  // back to front
  ShapeDef shape;
  TextDef text;
  ImageDef image;
  Pos pos;
  bool isContainer() const { return kind == Kind::Animated || kind == Kind::Sprite; }
};

// The symbol a run places: the referenced one or its inline content.
inline const Symbol* target(const Run& r) {
  return r.inlineContent ? r.inlineContent.get() : r.symbol;
}

using SymbolTable = std::map<std::string, std::shared_ptr<Symbol>, std::less<>>;

}  // namespace rt::art
