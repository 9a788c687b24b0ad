/*
 * Records vector drawing as a list of styled paths and replays it through Cairo to paint, measure
 * and hit test. Shape calls go through push(), which appends to the open item supplied by
 * current(); style calls only store the paint or stroke and close that item, so the next command
 * starts a new one. Copies share one drawing until edit() clones it for the copy about to change.
 * The owner hears of changed geometry through changed(), but not of a style call alone.
 */
#include "runtime/gfx/graphics.hpp"

#include <cairo.h>

#include <cmath>

#include "runtime/core/display_object.hpp"
#include "runtime/gfx/detail/cairo_paint.hpp"

namespace rt {
namespace {

// Control-point distance for a quarter circle of radius 1 drawn as one cubic.
constexpr double kKappa = 0.5522847498307936;

// A 1x1 context for geometry questions (extents, hit tests); never drawn to.
cairo_t* scratch() {
  // One per thread, freed when the thread ends. One pixel is enough because Cairo's extents and
  // in-fill or in-stroke queries ignore the surface size, and no code here sets a matrix on it, so
  // answers stay in path units.
  struct Scratch {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(s);
    ~Scratch() {
      cairo_destroy(cr);
      cairo_surface_destroy(s);
    }
  };
  thread_local Scratch sc;
  return sc.cr;
}

void applyStroke(cairo_t* cr, const Stroke& s) {
  cairo_set_line_width(cr, s.width);
  switch (s.cap) {
    case LineCap::Round:
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      break;
    case LineCap::Butt:
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
      break;
    case LineCap::Square:
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
      break;
  }
  switch (s.join) {
    case LineJoin::Round:
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
      break;
    case LineJoin::Miter:
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
      break;
    case LineJoin::Bevel:
      cairo_set_line_join(cr, CAIRO_LINE_JOIN_BEVEL);
      break;
  }
  cairo_set_miter_limit(cr, s.miterLimit);
}

void applyRule(cairo_t* cr, FillRule rule) {
  cairo_set_fill_rule(
      cr, rule == FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
}

}  // namespace

// Shares the drawing instead of duplicating its paths. The pen, the open item and the owner are
// not taken over.
Graphics::Graphics(const Graphics& other)
    : drawing_(other.drawing_), fill_(other.fill_), rule_(other.rule_), stroke_(other.stroke_) {}

Graphics::~Graphics() = default;

Graphics& Graphics::operator=(const Graphics& other) {
  // Self-assignment must not close the open item or notify the owner.
  if (this == &other) return *this;
  drawing_ = other.drawing_;
  fill_ = other.fill_;
  rule_ = other.rule_;
  stroke_ = other.stroke_;
  // The next command then starts an item of its own instead of extending the last one copied from
  // the other object.
  open_ = false;
  penDown_ = false;
  changed();
  return *this;
}

// Gives a drawing that is this object's alone to change. With other holders present, the items are
// cloned and the others keep the old drawing with its cached bounds; the cache is dropped here
// because the caller is about to alter the paths.
Graphics::Drawing& Graphics::edit() {
  if (!drawing_)
    drawing_ = std::make_shared<Drawing>();
  else if (drawing_.use_count() > 1)
    drawing_ = std::make_shared<Drawing>(Drawing{drawing_->items, std::nullopt});
  drawing_->bounds.reset();
  return *drawing_;
}

void Graphics::changed() {
  if (owner_) owner_->touchContent();
}

void Graphics::clear() {
  // Lets go of this object's handle only, so copies sharing the drawing keep their picture.
  drawing_.reset();
  fill_.reset();
  stroke_.reset();
  rule_ = FillRule::NonZero;
  open_ = false;
  penDown_ = false;
  pen_ = start_ = {};
  changed();
}

void Graphics::beginFill(Paint paint, FillRule rule) {
  // Paths already recorded keep the paint they were opened with. Nothing visible changes until a
  // path follows, hence no changed() here.
  open_ = false;
  fill_ = std::move(paint);
  rule_ = rule;
}

void Graphics::endFill() {
  open_ = false;
  fill_.reset();
}

void Graphics::lineStyle(double width, std::uint32_t rgb, double alpha) {
  // Written as a negation so that NaN, like zero and negative widths, means no line.
  if (!(width > 0)) return noLine();
  Stroke s;
  s.width = width;
  s.paint = SolidFill{rgb, alpha};
  lineStyle(std::move(s));
}

void Graphics::lineStyle(Stroke stroke) {
  open_ = false;
  if (!(stroke.width > 0)) {
    stroke_.reset();
    return;
  }
  stroke_ = std::move(stroke);
}

void Graphics::noLine() {
  open_ = false;
  stroke_.reset();
}

Graphics::Item& Graphics::current() {
  if (!open_) {
    // A new style starts a new item; the pen stays where it was.
    Item item;
    item.fill = fill_;
    item.rule = rule_;
    item.stroke = stroke_;
    edit().items.push_back(std::move(item));
    open_ = true;
    penDown_ = false;
  }
  // An open item is always the last in the list, since clear() and assignment reset open_. If a
  // copy was taken meanwhile, edit() clones the list here and the item is still its last.
  return edit().items.back();
}

void Graphics::push(Op op, double a, double b, double c, double d, double e, double f) {
  Item& item = current();
  // A path must begin with a move, so one to the pen is inserted when the item has none. After
  // moveTo(0, 0), lineTo(10, 0), a new lineStyle and lineTo(20, 0), the second item starts at (10,
  // 0).
  if (op != Op::Move && !penDown_) {
    item.path.push_back({Op::Move, {pen_.x, pen_.y, 0, 0, 0, 0}});
    start_ = pen_;
    penDown_ = true;
  }
  item.path.push_back({op, {a, b, c, d, e, f}});
  switch (op) {
    case Op::Move:
      start_ = pen_ = {a, b};
      penDown_ = true;
      break;
    case Op::Line:
      pen_ = {a, b};
      break;
    case Op::Cubic:
      pen_ = {e, f};
      break;
    case Op::Close:
      // As in Cairo, closing returns to the start of the subpath, so a line that follows begins
      // there.
      pen_ = start_;
      break;
  }
  changed();
}

void Graphics::moveTo(double x, double y) { push(Op::Move, x, y); }
void Graphics::lineTo(double x, double y) { push(Op::Line, x, y); }

void Graphics::quadTo(double cx, double cy, double x, double y) {
  current();
  // Each control point lies two thirds of the way from its end point to the quadratic's. From (0,
  // 0) through (30, 60) to (60, 0) they are (20, 40) and (40, 40).
  Point p0 = pen_;
  // The cubic with the same curve as the quadratic.
  push(Op::Cubic, p0.x + 2.0 / 3.0 * (cx - p0.x), p0.y + 2.0 / 3.0 * (cy - p0.y),
       x + 2.0 / 3.0 * (cx - x), y + 2.0 / 3.0 * (cy - y), x, y);
}

void Graphics::cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
  push(Op::Cubic, c1x, c1y, c2x, c2y, x, y);
}

void Graphics::closePath() { push(Op::Close); }

void Graphics::drawRect(double x, double y, double w, double h) {
  push(Op::Move, x, y);
  push(Op::Line, x + w, y);
  push(Op::Line, x + w, y + h);
  push(Op::Line, x, y + h);
  push(Op::Close);
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double rx, double ry) {
  if (ry < 0) ry = rx;
  // Radii stop at half a side so that opposite corners cannot overlap: a 100x20 box with radii of
  // 30 keeps rx = 30 but gets ry = 10.
  rx = std::clamp(rx, 0.0, std::fabs(w) / 2);
  ry = std::clamp(ry, 0.0, std::fabs(h) / 2);
  if (rx <= 0 || ry <= 0) return drawRect(x, y, w, h);
  double kx = rx * kKappa, ky = ry * kKappa;
  double r = x + w, b = y + h;
  push(Op::Move, x + rx, y);
  push(Op::Line, r - rx, y);
  push(Op::Cubic, r - rx + kx, y, r, y + ry - ky, r, y + ry);
  push(Op::Line, r, b - ry);
  push(Op::Cubic, r, b - ry + ky, r - rx + kx, b, r - rx, b);
  push(Op::Line, x + rx, b);
  push(Op::Cubic, x + rx - kx, b, x, b - ry + ky, x, b - ry);
  push(Op::Line, x, y + ry);
  push(Op::Cubic, x, y + ry - ky, x + rx - kx, y, x + rx, y);
  push(Op::Close);
}

void Graphics::ellipseArcs(double cx, double cy, double rx, double ry) {
  double kx = rx * kKappa, ky = ry * kKappa;
  // Four quarter arcs from the rightmost point, going by way of (cx, cy + ry).
  push(Op::Move, cx + rx, cy);
  push(Op::Cubic, cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
  push(Op::Cubic, cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
  push(Op::Cubic, cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
  push(Op::Cubic, cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
  push(Op::Close);
}

void Graphics::drawCircle(double cx, double cy, double r) {
  if (r > 0) ellipseArcs(cx, cy, r, r);
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
  // The box may have negative sides: x = 10 and w = -4 give centre 8 and radius 2.
  if (w != 0 && h != 0) ellipseArcs(x + w / 2, y + h / 2, std::fabs(w) / 2, std::fabs(h) / 2);
}

void Graphics::drawPolygon(const std::vector<Point>& points) {
  if (points.size() < 2) return;
  push(Op::Move, points[0].x, points[0].y);
  for (std::size_t i = 1; i < points.size(); ++i) push(Op::Line, points[i].x, points[i].y);
  push(Op::Close);
}

void Graphics::buildPath(cairo_t* cr, const Item& item) {
  cairo_new_path(cr);
  for (const Cmd& c : item.path) {
    switch (c.op) {
      case Op::Move:
        cairo_move_to(cr, c.v[0], c.v[1]);
        break;
      case Op::Line:
        cairo_line_to(cr, c.v[0], c.v[1]);
        break;
      case Op::Cubic:
        cairo_curve_to(cr, c.v[0], c.v[1], c.v[2], c.v[3], c.v[4], c.v[5]);
        break;
      case Op::Close:
        cairo_close_path(cr);
        break;
    }
  }
}

Rect Graphics::bounds() const {
  if (!drawing_) return {};
  // The cache lives in the shared drawing, so one measurement serves every copy until edit() drops
  // it.
  if (drawing_->bounds) return *drawing_->bounds;
  cairo_t* cr = scratch();
  Rect r;
  for (const Item& item : drawing_->items) {
    if (item.path.empty()) continue;
    buildPath(cr, item);
    double x1, y1, x2, y2;
    if (item.fill) {
      applyRule(cr, item.rule);
      // Extent queries leave the path in place, so the stroke below can measure the same one.
      cairo_fill_extents(cr, &x1, &y1, &x2, &y2);
      r = r.united({x1, y1, x2 - x1, y2 - y1});
    }
    if (item.stroke) {
      applyStroke(cr, *item.stroke);
      cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
      r = r.united({x1, y1, x2 - x1, y2 - y1});
    }
  }
  cairo_new_path(cr);
  drawing_->bounds = r;
  return r;
}

bool Graphics::hitTest(Point p) const {
  cairo_t* cr = scratch();
  bool hit = false;
  if (!drawing_) return false;
  const std::vector<Item>& items = drawing_->items;
  // Starts with the item drawn last and stops at the first hit. Only geometry counts: a fill or
  // stroke of alpha 0 is hit as well.
  for (auto it = items.rbegin(); it != items.rend() && !hit; ++it) {
    const Item& item = *it;
    if (item.path.empty()) continue;
    buildPath(cr, item);
    if (item.fill) {
      applyRule(cr, item.rule);
      hit = cairo_in_fill(cr, p.x, p.y);
    }
    if (!hit && item.stroke) {
      applyStroke(cr, *item.stroke);
      hit = cairo_in_stroke(cr, p.x, p.y);
    }
  }
  cairo_new_path(cr);
  return hit;
}

void Graphics::render(cairo_t* cr) const {
  if (!drawing_) return;
  for (const Item& item : drawing_->items) {
    if (item.path.empty() || (!item.fill && !item.stroke)) continue;
    buildPath(cr, item);
    if (item.fill) {
      applyRule(cr, item.rule);
      detail::setSource(cr, *item.fill);
      // cairo_fill consumes the path, so it is preserved when a stroke still has to follow it. The
      // stroke goes second and covers the fill's edge.
      if (item.stroke)
        cairo_fill_preserve(cr);
      else
        cairo_fill(cr);
    }
    if (item.stroke) {
      applyStroke(cr, *item.stroke);
      detail::setSource(cr, item.stroke->paint);
      cairo_stroke(cr);
    }
  }
  cairo_new_path(cr);
}

}  // namespace rt
