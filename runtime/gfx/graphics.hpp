#pragma once
// A vector drawing: a list of paths, each filled and/or stroked with the style current when
// it was drawn. Shapes own one; it can also stand alone (the brush paths of the levels).
// Copies share one immutable drawing until one of them draws; drawing into a shared one
// copies it first, so many shapes of one piece of art cost one drawing and one picture.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/core/geometry.hpp"
#include "runtime/gfx/paint.hpp"

typedef struct _cairo cairo_t;

namespace rt {

class DisplayObject;

class Graphics {
 public:
  // Changes are reported to `owner` (touchContent) so that renderers redraw it.
  explicit Graphics(DisplayObject* owner = nullptr) : owner_(owner) {}
  // Copies take (share) the drawing, not the owner.
  Graphics(const Graphics& other);
  Graphics& operator=(const Graphics& other);
  ~Graphics();

  // Removes everything drawn and resets the fill and line style.
  void clear();

  // ---- Style: applies to what is drawn next ----
  void beginFill(std::uint32_t rgb, double alpha = 1) { beginFill(SolidFill{rgb, alpha}); }
  void beginFill(Paint paint, FillRule rule = FillRule::NonZero);
  void endFill();
  // A width <= 0 turns the line off.
  void lineStyle(double width, std::uint32_t rgb, double alpha = 1);
  void lineStyle(Stroke stroke);
  void noLine();

  // ---- Paths ----
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void quadTo(double cx, double cy, double x, double y);
  void cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
  void closePath();

  // ---- Closed figures, each its own sub-path ----
  void drawRect(double x, double y, double w, double h);
  // Corners are quarter ellipses with radii rx and ry (ry < 0: same as rx), clamped to half the
  // side.
  void drawRoundRect(double x, double y, double w, double h, double rx, double ry = -1);
  void drawCircle(double cx, double cy, double r);
  // The ellipse inside the box (x, y, w, h).
  void drawEllipse(double x, double y, double w, double h);
  void drawPolygon(const std::vector<Point>& points);

  bool empty() const { return !drawing_ || drawing_->items.empty(); }
  // Local bounds of everything drawn, strokes included.
  Rect bounds() const;
  // Whether a local point lies inside a filled path or on a stroke.
  bool hitTest(Point p) const;
  // Draws into a Cairo context whose matrix maps local space to the target.
  void render(cairo_t* cr) const;
  // The drawing as it is now: graphics returning the same token draw the same thing, and a
  // token's drawing never changes while anyone holds it. Null when nothing was drawn.
  std::shared_ptr<const void> token() const { return drawing_; }

 private:
  enum class Op : std::uint8_t { Move, Line, Cubic, Close };
  struct Cmd {
    Op op;
    double v[6];
  };
  struct Item {
    std::optional<Paint> fill;
    FillRule rule = FillRule::NonZero;
    std::optional<Stroke> stroke;
    std::vector<Cmd> path;
  };

  struct Drawing {
    std::vector<Item> items;
    mutable std::optional<Rect> bounds;
  };

  // The drawing to change: a private copy when it is shared (or held as a token).
  Drawing& edit();
  Item& current();
  void push(Op op, double a = 0, double b = 0, double c = 0, double d = 0, double e = 0,
            double f = 0);
  void ellipseArcs(double cx, double cy, double rx, double ry);
  void changed();
  static void buildPath(cairo_t* cr, const Item& item);

  DisplayObject* owner_ = nullptr;
  std::shared_ptr<Drawing> drawing_;
  std::optional<Paint> fill_;
  FillRule rule_ = FillRule::NonZero;
  std::optional<Stroke> stroke_;
  bool open_ = false;     // the last item still takes new commands
  bool penDown_ = false;  // the current item has a current point
  Point start_, pen_;     // start of the current sub-path; current point
};

}  // namespace rt
