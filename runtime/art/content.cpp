// Drawn content: the model's shapes, text fields and images as display objects.
#include <cairo.h>

#include <cstdio>
#include <cstring>

#include "runtime/art/library_impl.hpp"
#include "runtime/gfx/bitmap.hpp"
#include "runtime/gfx/shape.hpp"
#include "runtime/text/text_field.hpp"

namespace rt::art {
namespace {

std::vector<rt::GradientStop> stopsOf(const Paint& p) {
  std::vector<rt::GradientStop> out;
  for (auto& s : p.stops) out.push_back({s.offset, s.color.rgb, s.color.alpha});
  return out;
}

// The default case would also make a solid fill of Type::None, so draw() tests for None before
// calling this.
rt::Paint paintOf(const Paint& p) {
  switch (p.type) {
    case Paint::Type::Linear:
      return LinearGradient{{p.x0, p.y0}, {p.x1, p.y1}, stopsOf(p)};
    case Paint::Type::Radial: {
      RadialGradient g{{p.x1, p.y1}, p.r1, stopsOf(p), std::nullopt};
      // In the model (x1, y1) is the centre and (x0, y0) the focus. The focus is passed on only
      // when it lies off the centre: centre (0, 0) with focus (10, 0) sets it, equal points leave
      // it empty.
      if (p.x0 != p.x1 || p.y0 != p.y1) g.focus = Point{p.x0, p.y0};
      return g;
    }
    default:
      return SolidFill{p.color.rgb, p.color.alpha};
  }
}

// Draws one item into g. The args are indexed without a size check, so each geometry must arrive
// with its full count of numbers: 4 for a rect or ellipse, 5 for a round rect, 3 for a circle.
void draw(Graphics& g, const DrawItem& d) {
  if (d.fill.type != Paint::Type::None) g.beginFill(paintOf(d.fill));
  // The items of a shape share one Graphics, so an item without a stroke turns the line off;
  // otherwise it would take the stroke of the item before it.
  if (d.stroke)
    g.lineStyle(Stroke{d.stroke->width, SolidFill{d.stroke->color.rgb, d.stroke->color.alpha}});
  else
    g.noLine();
  const auto& a = d.args;
  switch (d.geom) {
    case DrawItem::Geom::Rect:
      g.drawRect(a[0], a[1], a[2], a[3]);
      break;
    case DrawItem::Geom::RoundRect:
      g.drawRoundRect(a[0], a[1], a[2], a[3], a[4]);
      break;
    case DrawItem::Geom::Circle:
      g.drawCircle(a[0], a[1], a[2]);
      break;
    case DrawItem::Geom::Ellipse:
      // Centre and radii become a bounding box: [50, 40, 20, 10] is drawn at x 30, y 30 with width
      // 40 and height 20.
      g.drawEllipse(a[0] - a[2], a[1] - a[3], 2 * a[2], 2 * a[3]);
      break;
    case DrawItem::Geom::Polygon:
      g.drawPolygon(d.points);
      break;
    case DrawItem::Geom::Path:
      for (auto& op : d.path) {
        const double* v = op.v;
        switch (op.op) {
          case PathOp::Op::Move:
            g.moveTo(v[0], v[1]);
            break;
          case PathOp::Op::Line:
            g.lineTo(v[0], v[1]);
            break;
          case PathOp::Op::Quad:
            g.quadTo(v[0], v[1], v[2], v[3]);
            break;
          case PathOp::Op::Cubic:
            g.cubicTo(v[0], v[1], v[2], v[3], v[4], v[5]);
            break;
          case PathOp::Op::Close:
            g.closePath();
            break;
        }
      }
      break;
  }
  if (d.fill.type != Paint::Type::None) g.endFill();
}

// Each definition is drawn once and kept in lib.shapes, keyed by its address; later shapes of the
// same definition take the finished graphics. A ShapeDef must therefore keep its address and
// content while the cache is in use.
DisplayObjectPtr makeShape(const Library::Impl& lib, const ShapeDef& def) {
  auto [it, fresh] = lib.shapes.try_emplace(&def);
  if (fresh)
    for (auto& item : def.items) draw(it->second, item);
  auto shape = std::make_shared<Shape>();
  shape->graphics() = it->second;
  return shape;
}

DisplayObjectPtr makeText(const TextDef& def) {
  auto tf = std::make_shared<TextField>();
  tf->setBoxSize(def.width, def.height);
  tf->setMultiline(def.multiline);
  tf->setWordWrap(def.wordWrap);
  if (!def.language.empty()) tf->setLanguage(def.language);
  TextFormat f;
  if (!def.font.empty()) f.font = def.font;
  f.size = def.size;
  f.bold = def.bold;
  f.color = def.color.rgb;
  f.align = def.align == Align::Center  ? TextAlign::Center
            : def.align == Align::Right ? TextAlign::Right
                                        : TextAlign::Left;
  if (def.leading != 0) f.leading = def.leading;
  tf->setDefaultTextFormat(f);
  if (def.html)
    tf->setHtmlText(def.text);
  else
    tf->setText(def.text);
  return tf;
}

}  // namespace

DisplayObjectPtr makeContent(const Library::Impl& lib, const Symbol& s) {
  switch (s.kind) {
    case Kind::Shape:
      return makeShape(lib, s.shape);
    case Kind::Text:
      return makeText(s.text);
    case Kind::Image: {
      auto it = lib.images.find(s.image.path);
      if (it == lib.images.end()) throw ArtError("image of '" + s.name + "' was not loaded");
      // Each bitmap gets its own pixels: game code draws into bitmaps it got from art.
      auto data = std::make_shared<BitmapData>(PixelBuffer(*it->second));
      return std::make_shared<Bitmap>(data, s.image.smoothing);
    }
    default:
      throw ArtError("'" + s.name + "' is not drawn content");
  }
}

// Failure is told through error, with an empty buffer returned. Success leaves error as it came,
// so pass it in empty to tell the two apart.
PixelBuffer decodePng(const std::string& path, std::string& error) {
  PixelBuffer out;
  {
    // Cairo reports a file that is no PNG at all as "out of memory"; say what it is.
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    unsigned char head[8] = {};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // A file that cannot be opened counts as zero bytes read and ends in the same error as a wrong
    // signature.
    std::size_t n = f ? std::fread(head, 1, sizeof head, f) : 0;
    if (f) std::fclose(f);
    if (n != sizeof head || std::memcmp(head, kSignature, sizeof head) != 0) {
      error = "not a PNG file";
      return out;
    }
  }
  // Cairo hands back a surface object even when reading fails, so the status tells the outcome,
  // and the failed surface is destroyed too.
  cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(png) != CAIRO_STATUS_SUCCESS) {
    error = std::string("damaged PNG (") + cairo_status_to_string(cairo_surface_status(png)) + ")";
    cairo_surface_destroy(png);
    return out;
  }
  int w = cairo_image_surface_get_width(png), h = cairo_image_surface_get_height(png);
  if (w <= 0 || h <= 0 || w > BitmapData::kMaxSide || h > BitmapData::kMaxSide) {
    error = "image size " + std::to_string(w) + " x " + std::to_string(h) + " is not supported";
    cairo_surface_destroy(png);
    return out;
  }
  // Paint into premultiplied ARGB whatever format the file decoded to (grey, no alpha, ...).
  out = PixelBuffer(w, h);
  // dst draws straight into out's memory, so it has to be finished with before out is resized or
  // freed. A row is w * 4 bytes because ARGB32 takes four bytes a pixel.
  cairo_surface_t* dst = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(out.argb.data()), CAIRO_FORMAT_ARGB32, w, h, w * 4);
  cairo_t* cr = cairo_create(dst);
  cairo_set_source_surface(cr, png, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(dst);
  cairo_surface_destroy(dst);
  cairo_surface_destroy(png);
  return out;
}

}  // namespace rt::art
