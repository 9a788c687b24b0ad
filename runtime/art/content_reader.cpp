/*
 * Reads shapes, text settings, image references and glows from parsed document nodes into the
 * structures that content is later built from. Problems are not thrown: each is added to the
 * caller's error list with its position, and reading goes on where it can, so one run reports many
 * mistakes. A result may thus be partly filled or hold defaults, and is meant for use only if the
 * list gained no errors. For shapes, control runs from the draw list to each item, then to its
 * fill, gradient stops and colours.
 */
#include "runtime/art/content_reader.hpp"

#include "runtime/art/path_syntax.hpp"

namespace rt::art {
namespace {

// A bad colour is reported and replaced by a default Color, so callers can carry on without a
// check of their own.
Color colorOf(const doc::Node& v, std::string_view what, std::vector<Error>& errors) {
  if (v.isString())
    if (auto c = parseColor(v.asString())) return *c;
  errors.push_back(errorAt(v.pos, std::string(what) + " must be a colour like \"#5A3A2E\""));
  return {};
}

void readStops(const doc::Node* v, const doc::Node& owner, Paint& p, std::vector<Error>& errors) {
  if (!v) {
    errors.push_back(errorAt(owner.pos, "a gradient needs 'stops': [[0, \"#RRGGBB\"], [1, ...]]"));
    return;
  }
  if (!v->isArray() || v->asArray().size() < 2) {
    errors.push_back(
        errorAt(v->pos, "'stops' must be a list of at least two [offset, colour] pairs"));
    return;
  }
  double last = 0;
  for (auto& s : v->asArray()) {
    if (!s.isArray() || s.asArray().size() != 2 || !s.asArray()[0].isNumber()) {
      errors.push_back(
          errorAt(s.pos, "a gradient stop is [offset, colour], e.g. [0.5, \"#FFD0E0\"]"));
      continue;
    }
    double off = s.asArray()[0].asNumber();
    // Equal offsets pass, so 0, 0.5, 0.5, 1 is accepted. A refused stop does not move last: after
    // 0, 0.6, 0.4 the next offset is still compared with 0.6.
    if (off < 0 || off > 1 || off < last) {
      errors.push_back(errorAt(s.pos, "stop offsets run from 0 to 1 in increasing order"));
      continue;
    }
    last = off;
    p.stops.push_back({off, colorOf(s.asArray()[1], "a stop's colour", errors)});
  }
}

Paint readPaint(const doc::Node& v, std::vector<Error>& errors) {
  Paint p;
  if (v.isString()) {
    p.type = Paint::Type::Solid;
    p.color = colorOf(v, "'fill'", errors);
    return p;
  }
  if (!v.isObject()) {
    errors.push_back(
        errorAt(v.pos, "'fill' must be a colour or a {linear: ...} or {radial: ...} gradient"));
    return p;
  }
  Fields f(v, "fill", errors);
  // The two are equal when both keys are given or neither is; either way there is no telling which
  // gradient is meant.
  if (f.has("linear") == f.has("radial")) {
    f.error(
        v,
        "a gradient fill has exactly one of 'linear': [x0, y0, x1, y1] or 'radial': [cx, cy, r]");
    f.accept({"linear", "radial", "focus", "stops"});
    return p;
  }
  if (auto l = f.numbers("linear", 4)) {
    p.type = Paint::Type::Linear;
    p.x0 = (*l)[0];
    p.y0 = (*l)[1];
    p.x1 = (*l)[2];
    p.y1 = (*l)[3];
  } else if (auto r = f.numbers("radial", 3)) {
    p.type = Paint::Type::Radial;
    // The focus starts on the centre and moves only if given: radial [0, 0, 40] with focus [10, 0]
    // gives centre (0, 0), radius 40 and x0 = 10. Equal points later mean no separate focus.
    p.x1 = p.x0 = (*r)[0];
    p.y1 = p.y0 = (*r)[1];
    p.r1 = (*r)[2];
    if (p.r1 <= 0) f.error("radial", "a radial gradient's radius must be above 0");
    if (auto fo = f.numbers("focus", 2)) {
      p.x0 = (*fo)[0];
      p.y0 = (*fo)[1];
    }
  }
  readStops(f.get("stops"), v, p, errors);
  f.finish();
  return p;
}

void readItem(const doc::Node& item, ShapeDef& out, std::vector<Error>& errors) {
  if (!item.isObject()) {
    errors.push_back(errorAt(
        item.pos, "a shape item is an object such as {circle: [0, 0, 40], fill: \"#FFD0E0\"}"));
    return;
  }
  Fields f(item, "shape item", errors);
  DrawItem d;
  d.pos = item.pos;
  static const char* geoms[] = {"rect", "roundRect", "circle", "ellipse", "polygon", "path"};
  int count = 0;
  for (auto g : geoms) count += f.has(g);
  if (count != 1) {
    f.error(item,
            "a shape item has exactly one of rect, roundRect, circle, ellipse, polygon, path");
    f.accept({"rect", "roundRect", "circle", "ellipse", "polygon", "path", "fill", "stroke"});
    return;
  }
  // Turns false when the geometry is unusable, which keeps the item out of the shape. Fill and
  // stroke are still read for their errors, but mistakes there do not clear it.
  bool ok = true;
  auto take = [&](const char* key, DrawItem::Geom g, std::size_t n) {
    if (!f.has(key)) return;
    d.geom = g;
    auto v = f.numbers(key, n);
    if (v)
      d.args = *v;
    else
      ok = false;
  };
  take("rect", DrawItem::Geom::Rect, 4);
  take("roundRect", DrawItem::Geom::RoundRect, 5);
  take("circle", DrawItem::Geom::Circle, 3);
  take("ellipse", DrawItem::Geom::Ellipse, 4);
  if (f.has("polygon")) {
    d.geom = DrawItem::Geom::Polygon;
    // The count is checked here, not by numbers(): 6 values make three points, while 4 are too few
    // and 7 leave an x without its y.
    auto v = f.numbers("polygon", 0);
    if (v && (v->size() < 6 || v->size() % 2)) {
      f.error(*f.get("polygon"),
              "'polygon' is a flat list x1, y1, x2, y2, ... of at least 3 points");
      ok = false;
    } else if (v) {
      for (std::size_t i = 0; i + 1 < v->size(); i += 2) d.points.push_back({(*v)[i], (*v)[i + 1]});
    } else {
      ok = false;
    }
  }
  if (auto s = f.string("path")) {
    d.geom = DrawItem::Geom::Path;
    std::optional<PathSyntaxError> err;
    d.path = parsePath(*s, err);
    if (err) {
      Pos at = f.get("path")->pos;
      // Moves the error from the start of the value to the offending character: a string at column
      // 10 with offset 3 gives column 14.
      at.column += 1 + static_cast<int>(err->offset);  // past the opening quote
      errors.push_back(errorAt(at, "bad path: " + err->message));
      ok = false;
    }
  } else if (f.has("path")) {
    ok = false;
  }
  // Tests args[from] up to but not including args[to], the sizes that follow the coordinates,
  // which may be negative. Zero passes, and only the first negative value is reported.
  auto checkPositive = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to && i < d.args.size(); ++i)
      if (d.args[i] < 0) {
        f.error(item, "sizes and radii of a shape item must not be negative");
        ok = false;
        return;
      }
  };
  if (ok) {
    switch (d.geom) {
      case DrawItem::Geom::Rect:
        checkPositive(2, 4);
        break;
      case DrawItem::Geom::RoundRect:
        checkPositive(2, 5);
        break;
      case DrawItem::Geom::Circle:
        checkPositive(2, 3);
        break;
      case DrawItem::Geom::Ellipse:
        checkPositive(2, 4);
        break;
      default:
        break;
    }
  }
  if (const doc::Node* fill = f.get("fill")) d.fill = readPaint(*fill, errors);
  if (const doc::Node* st = f.get("stroke")) {
    if (!st->isObject()) {
      f.error(*st, "'stroke' is {width: 5, color: \"#5A3A2E\"}");
    } else {
      Fields sf(*st, "stroke", errors);
      StrokeStyle s;
      auto w = sf.number("width");
      auto c = sf.color("color");
      if (!w || !c) {
        // Only a missing key is reported here; a key that is present but unreadable is left to the
        // Fields readers, which share the error list.
        if (!sf.has("width") || !sf.has("color"))
          sf.error(*st, "a stroke needs 'width' and 'color'");
      } else if (*w <= 0) {
        sf.error("width", "a stroke's width must be above 0");
      } else {
        s.width = *w;
        s.color = *c;
        d.stroke = s;
      }
      sf.finish();
    }
  }
  // Asks for the keys, not the values read, so a malformed fill is not also reported as drawing
  // nothing.
  if (!f.has("fill") && !f.has("stroke"))
    f.error(item, "this shape item draws nothing: give it a fill or a stroke");
  f.finish();
  if (ok) out.items.push_back(std::move(d));
}

}  // namespace

void readDrawList(const doc::Node& list, ShapeDef& out, std::vector<Error>& errors) {
  if (!list.isArray()) {
    errors.push_back(errorAt(
        list.pos,
        "a shape is a list of shape items, e.g. [{circle: [0, 0, 40], fill: \"#FFD0E0\"}]"));
    return;
  }
  if (list.asArray().empty())
    errors.push_back(errorAt(list.pos, "a shape needs at least one item"));
  for (auto& item : list.asArray()) readItem(item, out, errors);
}

// A key that is absent or not above 0 where it must be leaves the value already in t, so defaults
// survive. The caller owns f and has to call finish() itself.
void readTextFields(Fields& f, TextDef& t) {
  auto positive = [&](const char* key, double& out) {
    if (auto v = f.number(key)) {
      if (*v <= 0)
        f.error(key, std::string("'") + key + "' must be above 0");
      else
        out = *v;
    }
  };
  positive("width", t.width);
  positive("height", t.height);
  positive("size", t.size);
  if (auto s = f.string("font")) t.font = *s;
  if (auto s = f.string("language")) t.language = *s;
  if (auto b = f.boolean("bold")) t.bold = *b;
  if (auto c = f.color("color")) {
    if (c->alpha < 1)
      f.error("color", "a text colour has no alpha; give the instance an alpha instead");
    t.color = *c;
  }
  // The choice's index is cast straight to Align, so this list must keep the enum's order.
  if (auto a = f.choice("align", {"left", "center", "right"})) t.align = static_cast<Align>(*a);
  if (auto s = f.string("text")) t.text = *s;
  if (auto b = f.boolean("html")) t.html = *b;
  if (auto b = f.boolean("multiline")) t.multiline = *b;
  if (auto b = f.boolean("wordWrap")) t.wordWrap = *b;
  if (auto v = f.number("leading")) t.leading = *v;
  // Checked after both flags are read, so the order of the keys in the document does not matter.
  if (t.wordWrap && !t.multiline) f.error("wordWrap", "'wordWrap' needs 'multiline: true'");
}

void readImageFile(const doc::Node& value, const FileContext& ctx, ImageDef& out,
                   std::vector<Error>& errors) {
  out.pos = value.pos;
  if (!value.isString() || value.asString().empty()) {
    errors.push_back(errorAt(value.pos, "an image is a PNG file name relative to this art file"));
    return;
  }
  std::filesystem::path rel(value.asString());
  // The test goes by path parts, before the disk is touched: "a/../b.png" is refused although it
  // would end up inside, while "a..b.png" passes.
  bool escapes = rel.is_absolute();
  for (auto& part : rel)
    if (part == "..") escapes = true;
  if (escapes) {
    errors.push_back(
        errorAt(value.pos, "image paths are relative to the art file and stay inside the library"));
    return;
  }
  std::filesystem::path full = ctx.dir / rel;
  // With an error code the check does not throw; a path that cannot be examined is reported as not
  // found.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(full, ec)) {
    errors.push_back(errorAt(value.pos, "image file not found: " + value.asString()));
    return;
  }
  out.path = full.string();
}

GlowFilter readGlow(const doc::Node& node, std::vector<Error>& errors) {
  GlowFilter g;
  if (!node.isObject()) {
    errors.push_back(errorAt(
        node.pos, "'glow' is an object such as {color: \"#FFFFFF\", blur: 5, strength: 4}"));
    return g;
  }
  Fields f(node, "glow", errors);
  if (auto c = f.color("color")) g.color = c->rgb;
  if (auto a = f.number("alpha")) g.alpha = *a;
  // The common blur comes first so that a single axis can override it: blur 5 with blurY 8 gives 5
  // across and 8 down.
  if (auto b = f.number("blur")) g.blurX = g.blurY = *b;
  if (auto b = f.number("blurX")) g.blurX = *b;
  if (auto b = f.number("blurY")) g.blurY = *b;
  if (auto s = f.number("strength")) g.strength = *s;
  if (auto q = f.integer("quality", 1, 15)) g.quality = *q;
  if (auto b = f.boolean("inner")) g.inner = *b;
  if (auto b = f.boolean("knockout")) g.knockout = *b;
  if (g.alpha < 0 || g.alpha > 1) f.error("alpha", "'alpha' runs from 0 to 1");
  if (g.blurX < 0 || g.blurY < 0 || g.strength < 0)
    f.error(node, "a glow's blur and strength must not be negative");
  f.finish();
  return g;
}

}  // namespace rt::art
