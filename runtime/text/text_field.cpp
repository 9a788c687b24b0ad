/*
 * Implements a text field: styled content in a box, measured, hit-tested and drawn from a Pango
 * layout. Setters edit the content or box and call changed(), which drops the drawing token and,
 * where line breaking may differ, the layout and metrics. Readers rebuild what they need: sizes
 * try the metrics cache first, while character boxes, hit tests and drawing go through laidOut().
 * Links are followed when a press and the click after it land on the same URL.
 */
#include "runtime/text/text_field.hpp"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "runtime/text/engine.hpp"
#include "runtime/text/fonts.hpp"
#include "runtime/text/html.hpp"

namespace rt {

namespace text::detail {

// Content and its layout. The layout and the metrics are made on demand: a fitting loop that
// sets text and reads textWidth many times then costs one layout (or one cache look-up) per
// read, and nothing per write.
struct FieldState {
  RichText content;
  Laid laid;
  // Covers content and wrap width only. The language is compared on each read, since the default
  // language can change without this field being told.
  bool laidValid = false;
  std::string laidLanguage;  // the language the layout was made in
  // Can be true while laidValid is false: a cache hit supplies the metrics without a layout.
  bool metricsValid = false;
  std::string metricsLanguage;
  Metrics metrics;
  std::shared_ptr<const void> token;  // null: not made since the last change
  std::string tokenLanguage;
};

}  // namespace text::detail

namespace {

std::function<void(const std::string&)>& urlHandler() {
  // One handler shared by all fields; empty until it is set.
  static std::function<void(const std::string&)> h;
  return h;
}

// One token per distinct drawing, while anything holds it.
std::shared_ptr<const void> tokenFor(const std::string& key) {
  // Weak pointers, so the map itself keeps no token alive; expired entries wait for the next
  // sweep.
  static std::unordered_map<std::string, std::weak_ptr<const std::string>> tokens;
  static std::size_t sweepAt = 64;
  if (auto it = tokens.find(key); it != tokens.end())
    if (auto held = it->second.lock()) return held;
  if (tokens.size() >= sweepAt) {
    std::erase_if(tokens, [](const auto& t) { return t.second.expired(); });
    // Doubling the threshold keeps sweeps rare as the map grows: with 100 live tokens left, the
    // next one comes at 200 entries.
    sweepAt = std::max<std::size_t>(64, 2 * tokens.size());
  }
  auto token = std::make_shared<const std::string>(key);
  tokens[key] = token;
  return token;
}

void setSource(cairo_t* cr, std::uint32_t rgb) {
  // Splits 0xRRGGBB into fractions: 0xFF9715 becomes about 1.0, 0.592 and 0.082.
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                       (rgb & 0xFF) / 255.0);
}

}  // namespace

TextFormat TextField::builtInFormat() { return text::detail::CharStyle{}.toFormat(); }

TextField::TextField() : state_(std::make_unique<text::detail::FieldState>()) {
  addEventListener(MouseEvent::MOUSE_DOWN, this, &TextField::onPress);
  addEventListener(MouseEvent::CLICK, this, &TextField::onClick);
}

TextField::~TextField() = default;

void TextField::changed(bool relayout) {
  touchContent();
  // Dropped on every change, even one that keeps the layout, because the token's key also holds
  // the box size and colors.
  state_->token.reset();
  if (relayout) {
    state_->laidValid = false;
    state_->metricsValid = false;
  }
}

// ---- Box and flags ----

void TextField::setBoxWidth(double w) {
  if (w == boxWidth_) return;
  boxWidth_ = std::max(0.0, w);
  // Without wrapping, the width only affects where lines are placed, which is worked out at draw
  // and hit-test time, so the layout can stay.
  changed(multiline_ && wordWrap_);
}

void TextField::setBoxHeight(double h) {
  if (h == boxHeight_) return;
  boxHeight_ = std::max(0.0, h);
  changed(false);
}

void TextField::setBoxSize(double w, double h) {
  setBoxWidth(w);
  setBoxHeight(h);
}

void TextField::setMultiline(bool on) {
  if (on == multiline_) return;
  multiline_ = on;
  // Wrapping needs both flags, so switching one matters to the layout only while the other is on.
  changed(wordWrap_);
}

void TextField::setWordWrap(bool on) {
  if (on == wordWrap_) return;
  wordWrap_ = on;
  changed(multiline_);
}

void TextField::setBackground(std::optional<std::uint32_t> rgb) {
  background_ = rgb;
  changed(false);
}

void TextField::setBorder(std::optional<std::uint32_t> rgb) {
  border_ = rgb;
  changed(false);
}

// ---- Content ----

namespace {

text::detail::CharStyle resolved(const TextFormat& f) {
  // Starts from the built-in style, so members missing in `f` get its defaults.
  text::detail::CharStyle s;
  s.apply(f);
  return s;
}

}  // namespace

std::string TextField::text() const { return rt::encodeUtf8(state_->content.chars()); }

int TextField::length() const { return state_->content.size(); }

void TextField::setText(std::string_view utf8) {
  // Formats set on the old text go with it; the new text starts in the default format.
  state_->content.clear();
  state_->content.append(text::detail::normalizeBreaks(rt::decodeUtf8(utf8)),
                         resolved(defaultFormat_));
  changed(true);
}

std::string TextField::escapeHtml(std::string_view plain) {
  std::string out;
  out.reserve(plain.size());
  // Going byte by byte is fine for UTF-8: these five characters are ASCII and never occur inside a
  // multi-byte sequence.
  for (char c : plain) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string TextField::htmlText() const { return text::detail::toHtml(state_->content); }

void TextField::setHtmlText(std::string_view html) {
  // parseHtml() appends, so the old content has to go first.
  state_->content.clear();
  text::detail::parseHtml(html, resolved(defaultFormat_), styleSheet_ ? &*styleSheet_ : nullptr,
                          condenseWhite, state_->content);
  changed(true);
}

// Leaves existing characters as they are; it takes effect at the next setText() or setHtmlText(),
// and for getTextFormat() on an empty range.
void TextField::setDefaultTextFormat(const TextFormat& f) { defaultFormat_ = f; }

TextFormat TextField::getTextFormat() const { return getTextFormat(0, length()); }

TextFormat TextField::getTextFormat(int begin, int end) const {
  const auto& c = state_->content;
  begin = std::clamp(begin, 0, c.size());
  end = std::clamp(end, begin, c.size());
  if (begin == end) return resolved(defaultFormat_).toFormat();

  TextFormat out = c.styleAt(begin).toFormat();
  auto keepIfSame = [](auto& member, const auto& value) {
    // Once a member is reset it stays empty, so an unset member in the result means the range is
    // mixed.
    if (member && *member != value) member.reset();
  };
  for (int i = begin + 1; i < end; ++i) {
    const auto& s = c.styleAt(i);
    keepIfSame(out.font, s.font);
    keepIfSame(out.size, s.size);
    keepIfSame(out.color, s.color);
    keepIfSame(out.bold, s.bold);
    keepIfSame(out.italic, s.italic);
    keepIfSame(out.underline, s.underline);
    keepIfSame(out.url, s.url);
  }
  // Paragraph formats come from the paragraphs the range touches.
  int p = c.paragraphStart(begin);
  out.align = c.styleAt(p).align;
  out.leading = c.styleAt(p).leading;
  // paragraphEnd() gives the index of the break, so one more is the next paragraph's start. For
  // all of "ab\ncd", p goes 0, 3, 6 and stops.
  for (p = c.paragraphEnd(p) + 1; p < end; p = c.paragraphEnd(p) + 1) {
    if (p >= c.size()) break;
    keepIfSame(out.align, c.styleAt(p).align);
    keepIfSame(out.leading, c.styleAt(p).leading);
  }
  return out;
}

void TextField::setTextFormat(const TextFormat& f) { setTextFormat(f, 0, length()); }

void TextField::setTextFormat(const TextFormat& f, int begin, int end) {
  auto& c = state_->content;
  begin = std::clamp(begin, 0, c.size());
  end = std::clamp(end, begin, c.size());
  if (begin == end) return;
  TextFormat chars = f;
  // Alignment and leading belong to whole paragraphs, so they are taken out here and applied below
  // over a wider range.
  chars.align.reset();
  chars.leading.reset();
  c.applyFormat(begin, end, chars);
  if (f.align || f.leading) {
    TextFormat para;
    para.align = f.align;
    para.leading = f.leading;
    // Widens the range to full paragraphs including the closing break: [1, 2) in "ab\ncd" becomes
    // [0, 3). The last paragraph has no break, hence the min.
    c.applyFormat(c.paragraphStart(begin), std::min(c.paragraphEnd(end - 1) + 1, c.size()), para);
  }
  changed(true);
}

void TextField::setLanguage(std::string tag) {
  language_ = text::detail::normalizeLanguage(tag);
  changed(true);
}

// ---- Layout ----

namespace {

const std::string& effectiveLanguage(const std::string& own) {
  return own.empty() ? text::language() : own;
}

}  // namespace

double TextField::wrapWidth() const {
  // 0 means no wrapping, so a wrapping box narrower than its gutters is held at 1 rather than
  // turning wrapping off.
  return multiline_ && wordWrap_ ? std::max(1.0, boxWidth_ - 2 * kGutter) : 0;
}

const text::detail::FieldState& TextField::laidOut() const {
  auto& st = *state_;
  const std::string& lang = effectiveLanguage(language_);
  if (st.laidValid && st.laidLanguage == lang) return st;
  st.laid.layOut(st.content, wrapWidth(), lang);
  st.laidValid = true;
  st.laidLanguage = lang;
  st.metrics = st.laid.metrics();
  st.metricsValid = true;
  st.metricsLanguage = lang;
  // Shares the result with later requests that have the same key, including those from other
  // fields.
  text::detail::storeMetrics(text::detail::metricsKey(st.content, wrapWidth(), lang), st.metrics);
  return st;
}

const text::detail::Metrics& TextField::metrics() const {
  auto& st = *state_;
  const std::string& lang = effectiveLanguage(language_);
  if (st.metricsValid && st.metricsLanguage == lang) return st.metrics;
  // Known text: no layout until something needs the glyphs.
  if (text::detail::cachedMetrics(text::detail::metricsKey(st.content, wrapWidth(), lang),
                                  st.metrics)) {
    st.metricsValid = true;
    st.metricsLanguage = lang;
    return st.metrics;
  }
  return laidOut().metrics;
}

double TextField::textWidth() const { return metrics().width; }
double TextField::textHeight() const { return metrics().height; }
int TextField::numLines() const { return metrics().lines; }

std::optional<Rect> TextField::getCharBoundaries(int index) const {
  const auto& st = laidOut();
  const auto& c = st.content;
  // A line break has no box of its own.
  if (index < 0 || index >= c.size() || c.chars()[static_cast<std::size_t>(index)] == U'\n')
    return std::nullopt;
  double area = boxWidth_ - 2 * kGutter;
  for (const auto& line : st.laid.lines()) {
    if (index < line.firstChar || index >= line.endChar) continue;
    int x0 = 0, x1 = 0;
    // Asks for the leading and the trailing edge. In right-to-left text the leading edge lies on
    // the right, so min and max sort them below.
    pango_layout_line_index_to_x(line.line, st.laid.byteOf(index), FALSE, &x0);
    pango_layout_line_index_to_x(line.line, st.laid.byteOf(index), TRUE, &x1);
    double origin = kGutter + text::detail::Laid::lineX(line, area) - line.originX;
    double l = origin + st.laid.toUnits(std::min(x0, x1));
    double r = origin + st.laid.toUnits(std::max(x0, x1));
    return Rect{l, kGutter + line.top, r - l, line.height};
  }
  return std::nullopt;
}

int TextField::getCharIndexAtPoint(Point p) const {
  const auto& st = laidOut();
  if (st.content.empty()) return -1;
  double area = boxWidth_ - 2 * kGutter;
  for (const auto& line : st.laid.lines()) {
    double top = kGutter + line.top;
    if (p.y < top || p.y >= top + line.height) continue;
    double left = kGutter + text::detail::Laid::lineX(line, area);
    // Space beside a line is a miss, so the empty part of a centered or short line doesn't trigger
    // a link.
    if (p.x < left || p.x >= left + line.width) return -1;
    int index = 0, trailing = 0;
    // Undoes the origin used in getCharBoundaries() and drawContent(), so hits match what is
    // drawn.
    double local = p.x - left + line.originX;
    // `trailing` is ignored: the wanted result is the character under the point, not the nearest
    // caret position.
    pango_layout_line_x_to_index(line.line, st.laid.toPango(local), &index, &trailing);
    int ch = st.laid.charOf(index);
    return ch >= 0 && ch < st.content.size() ? ch : -1;
  }
  return -1;
}

std::string TextField::linkAt(Point local) const {
  int i = getCharIndexAtPoint(local);
  return i < 0 ? std::string() : state_->content.styleAt(i).url;
}

void* TextField::pangoLayoutForInspection() const { return laidOut().laid.layout(); }

// ---- Links ----

void TextField::setUrlHandler(std::function<void(const std::string&)> handler) {
  urlHandler() = std::move(handler);
}

void TextField::onPress(MouseEvent& e) {
  if (e.target() != this) return;
  // Empty when the press misses every link, which makes the following click do nothing.
  pressedLink_ = linkAt({e.localX, e.localY});
}

void TextField::onClick(MouseEvent& e) {
  if (e.target() != this) return;
  std::string link = linkAt({e.localX, e.localY});
  // Compares URLs, not positions: pressing on one link and releasing on another is ignored, but
  // two stretches with the same URL count as one.
  bool same = !link.empty() && link == pressedLink_;
  // Cleared before anything is dispatched, so one press can follow a link at most once.
  pressedLink_.clear();
  if (!same) return;
  // The prefix matches in any case and the rest keeps its own: "Event:Buy" dispatches "Buy".
  if (text::detail::lowerAscii(link.substr(0, 6)) == "event:") {
    TextEvent ev(TextEvent::LINK, link.substr(6), true);
    dispatchEvent(ev);
  } else if (urlHandler()) {
    urlHandler()(link);
  }
}

// ---- Drawing ----

std::shared_ptr<const void> TextField::sharedContent() const {
  auto& st = *state_;
  const std::string& lang = effectiveLanguage(language_);
  if (st.token && st.tokenLanguage == lang) return st.token;
  // What drawContent reads beyond what the metrics depend on.
  std::string key = text::detail::metricsKey(st.content, wrapWidth(), lang);
  char buf[96];
  // 17 significant digits tell any two doubles apart, so different sizes never share a key. -1
  // marks an absent color and can't equal a real one, as those are unsigned 32-bit values widened
  // first.
  std::snprintf(buf, sizeof buf, "\x1f%.17g:%.17g:%lld:%lld", boxWidth_, boxHeight_,
                background_ ? static_cast<long long>(*background_) : -1LL,
                border_ ? static_cast<long long>(*border_) : -1LL);
  key += buf;
  for (const text::detail::RichText::Run& r : st.content.runs()) {
    // The end alone is enough, since each run begins where the previous one stopped.
    std::snprintf(buf, sizeof buf, "|%d:%u:%d:%d", r.end, static_cast<unsigned>(r.style->color),
                  r.style->underline ? 1 : 0, static_cast<int>(r.style->align));
    key += buf;
  }
  // Fields with equal keys get the same pointer for as long as one of them holds it.
  st.token = tokenFor(key);
  st.tokenLanguage = lang;
  return st.token;
}

void TextField::drawContent(cairo_t* cr) const {
  const auto& st = laidOut();
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, boxWidth_, boxHeight_);
  if (background_) {
    setSource(cr, *background_);
    // Keeps the rectangle as the current path, which cairo_clip() then uses to confine the text to
    // the box.
    cairo_fill_preserve(cr);
  }
  cairo_clip(cr);
  double cx0, cy0, cx1, cy1;
  // Read before scaling, so the limits are in the same units as the line tops they are compared
  // with.
  cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
  double area = boxWidth_ - 2 * kGutter;
  // The layout is at its reference scale; outlines scale exactly since nothing is hinted.
  double k = st.laid.scale();
  // Positions are multiplied by k to cancel this: with k = 4, an origin of 10 is passed as 40 and
  // lands at 10.
  cairo_scale(cr, 1 / k, 1 / k);
  for (const auto& line : st.laid.lines()) {
    double top = kGutter + line.top;
    // Lines run from top to bottom, so nothing after the first one below the clip can show.
    if (top >= cy1) break;
    if (top + line.height <= cy0) continue;
    double origin = kGutter + text::detail::Laid::lineX(line, area) - line.originX;
    cairo_move_to(cr, origin * k, (top + line.baseline) * k);
    pango_cairo_show_layout_line(cr, line.line);
  }
  // Also ends the clip and the scale, so the border is drawn in plain box units.
  cairo_restore(cr);
  if (border_) {
    cairo_save(cr);
    setSource(cr, *border_);
    cairo_set_line_width(cr, 1);
    // Insetting by half the line width keeps the stroke inside the box: at width 100 it runs from
    // 0.5 to 99.5 and covers 0 to 100.
    cairo_rectangle(cr, 0.5, 0.5, std::max(0.0, boxWidth_ - 1), std::max(0.0, boxHeight_ - 1));
    cairo_stroke(cr);
    cairo_restore(cr);
  }
}

}  // namespace rt
