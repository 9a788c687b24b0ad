/*
 * Lays out styled text with Pango and remembers the resulting sizes. Laid::layOut converts
 * characters to UTF-8, gives every stretch of one style and one script its own font, and turns
 * Pango's lines into boxes with leading and alignment applied here. All layouts share one context,
 * which a warm-up thread may use first, so sharedContext waits for that thread. prepareStep fills
 * the font caches in small steps ahead of real layouts. The metrics cache at the end is separate:
 * callers build a key, look it up and store what they measured.
 */
#include "runtime/text/engine.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <map>
#include <thread>
#include <unordered_map>

namespace rt::text::detail {
namespace {

struct ScriptRun {
  int begin, end;  // bytes
  PangoScript script;
};

// Splits the text into stretches of one script with byte offsets, in order and without gaps, which
// layOut relies on when it pairs them with style runs. Empty text gives no runs.
std::vector<ScriptRun> scriptRuns(const std::string& utf8) {
  std::vector<ScriptRun> runs;
  if (utf8.empty()) return runs;
  PangoScriptIter* it = pango_script_iter_new(utf8.data(), static_cast<int>(utf8.size()));
  do {
    const char* s = nullptr;
    const char* e = nullptr;
    PangoScript script = PANGO_SCRIPT_COMMON;
    pango_script_iter_get_range(it, &s, &e, &script);
    runs.push_back({static_cast<int>(s - utf8.data()), static_cast<int>(e - utf8.data()), script});
  } while (pango_script_iter_next(it));
  pango_script_iter_free(it);
  return runs;
}

// Limits the attribute to bytes begin to end, end excluded. The list takes ownership, so callers
// do not free it.
void insert(PangoAttrList* list, PangoAttribute* a, int begin, int end) {
  a->start_index = static_cast<guint>(begin);
  a->end_index = static_cast<guint>(end);
  pango_attr_list_insert(list, a);
}

guint16 channel(std::uint32_t rgb, int shift) {
  // Multiplying by 257 spreads 8 bits over the full 16-bit range: 0xFF becomes 65535 and 0x80
  // becomes 32896.
  return static_cast<guint16>(((rgb >> shift) & 0xFF) * 257);
}

TextAlign mirrored(TextAlign a) {
  if (a == TextAlign::Left) return TextAlign::Right;
  if (a == TextAlign::Right) return TextAlign::Left;
  return a;
}

}  // namespace

namespace {

PangoContext* makeContext() {
  PangoFontMap* map = pango_cairo_font_map_new();
  PangoContext* c = pango_font_map_create_context(map);
  g_object_unref(map);  // the context keeps it
  cairo_font_options_t* opts = cairo_font_options_create();
  // Hinting and rounding are off so that advances stay fractional and grow in proportion to the
  // size, instead of snapping to whole pixels.
  cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(c, opts);
  cairo_font_options_destroy(opts);
  pango_cairo_context_set_resolution(c, 72);
  pango_context_set_round_glyph_positions(c, FALSE);
  return c;
}

PangoContext* g_context = nullptr;
// The warm-up, while it runs, is the only user of the context, the font caches and
// fontconfig: every other use waits for it to end first.
struct WarmUp {
  std::thread thread;
} g_warmUp;
// Set only on the warm-up thread. That thread reaches waitForWarmUp through sharedContext, and
// without the flag it would try to join itself.
thread_local bool t_warmingUp = false;

}  // namespace

void waitForWarmUp() {
  // After the join the thread is no longer joinable, so later calls return at once.
  if (!t_warmingUp && g_warmUp.thread.joinable()) g_warmUp.thread.join();
}

PangoContext* sharedContext() {
  // Waiting before the null test matters: the warm-up may be the one that creates the context.
  waitForWarmUp();
  if (!g_context) g_context = makeContext();
  return g_context;
}

void startWarmUp(std::string language) {
  // Assigning to a thread object that is still joinable ends the program, so an earlier warm-up is
  // finished first.
  waitForWarmUp();
  // A run that never lays out text still ends it, before the caches it fills are destroyed.
  static const bool atExit = std::atexit([] { waitForWarmUp(); }) == 0;
  (void)atExit;
  g_warmUp.thread = std::thread([language = std::move(language)] {
    t_warmingUp = true;
    // A short bold line of the interface face, as the loading screen's texts are: fontconfig's
    // configuration, the face's match and its first shaping are then done. Also in "en", the
    // language of fields that name no language of their own (the loading percentage): a
    // language is part of a face's match, so "en-gb" alone leaves "en" one match to make.
    CharStyle style;
    style.bold = true;
    RichText text;
    text.append(U"Loading 0123456789%", style);
    // Each call does one step, so the empty loop runs until the face is ready.
    while (!prepareStep(text, language)) {
    }
    while (!prepareStep(text, "en")) {
    }
  });
}

Laid::Laid() : layout_(pango_layout_new(sharedContext())) {
  pango_layout_set_auto_dir(layout_, TRUE);
  // Pango keeps every line at the left; lineX applies the real alignment afterwards, for whatever
  // area width it is given.
  pango_layout_set_alignment(layout_, PANGO_ALIGN_LEFT);
}

Laid::~Laid() { g_object_unref(layout_); }

// Finds the last character that starts at or before the byte. For "éa" byteOf_ is 0, 2, 3: byte 1
// lies inside character 0, and byte 3, the end of the text, gives 2, one past the last character.
int Laid::charOf(int byteIndex) const {
  auto it = std::upper_bound(byteOf_.begin(), byteOf_.end(), byteIndex);
  return static_cast<int>(it - byteOf_.begin()) - 1;
}

double Laid::lineX(const LineBox& l, double areaWidth) {
  // Negative when the line is wider than the area: a centred line then sticks out on both sides
  // and a right-aligned one on the left.
  double free = areaWidth - l.width;
  switch (l.align) {
    case TextAlign::Left:
      return 0;
    case TextAlign::Center:
      return free / 2;
    case TextAlign::Right:
      return free;
  }
  return 0;
}

void Laid::layOut(const RichText& text, double wrapWidth, const std::string& language) {
  const std::u32string& chars = text.chars();
  std::string utf8;
  utf8.reserve(chars.size());
  // The extra entry holds the total byte length, so a run that ends with the text can look up its
  // end like any other.
  byteOf_.resize(chars.size() + 1);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    byteOf_[i] = static_cast<int>(utf8.size());
    appendUtf8(utf8, chars[i]);
  }
  byteOf_[chars.size()] = static_cast<int>(utf8.size());

  double base = text.empty() ? 12 : text.styleAt(0).size;
  // The first character's size is mapped to kReferenceSize and the others keep their ratio to it:
  // in a text that starts at 12, a run of 24 is laid out at twice kReferenceSize. The lower limit
  // avoids dividing by zero.
  scale_ = kReferenceSize / std::max(base, 0.5);

  pango_layout_set_text(layout_, utf8.data(), static_cast<int>(utf8.size()));
  // A width of zero or less turns wrapping off.
  pango_layout_set_width(layout_, wrapWidth > 0 ? toPango(wrapWidth) : -1);
  pango_layout_set_wrap(layout_, PANGO_WRAP_WORD_CHAR);

  // Attributes: one font per (style run x script run), so every script names its face.
  PangoAttrList* attrs = pango_attr_list_new();
  std::vector<ScriptRun> scripts = scriptRuns(utf8);
  std::string cjk = cjkLanguage(language, chars);
  // Both lists are sorted, so si only moves forward. It passes script runs that end before the
  // style run, while k looks ahead from it, since one script run may reach into several style
  // runs.
  std::size_t si = 0;
  for (const RichText::Run& run : text.runs()) {
    int rb = byteOf_[static_cast<std::size_t>(run.begin)];
    int re = byteOf_[static_cast<std::size_t>(run.end)];
    const CharStyle& st = *run.style;
    while (si < scripts.size() && scripts[si].end <= rb) ++si;
    for (std::size_t k = si; k < scripts.size() && scripts[k].begin < re; ++k) {
      // The overlap of the two runs. Styles 0-10 and 10-20 over scripts 0-4 and 4-20 give the
      // pieces 0-4, 4-10 and 10-20.
      int b = std::max(rb, scripts[k].begin), e = std::min(re, scripts[k].end);
      std::string lang = runLanguage(scripts[k].script, language, cjk);
      PangoFontDescription* desc = pango_font_description_new();
      pango_font_description_set_family(desc, familyList(scripts[k].script, lang, st.font).c_str());
      pango_font_description_set_absolute_size(desc, std::max(st.size, 0.5) * scale_ * PANGO_SCALE);
      pango_font_description_set_weight(desc, st.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
      pango_font_description_set_style(desc, st.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
      insert(attrs, pango_attr_font_desc_new(desc), b, e);
      pango_font_description_free(desc);
      insert(attrs, pango_attr_language_new(pango_language_from_string(lang.c_str())), b, e);
      // The script's line height applies only where the style names no font of its own.
      if (double f = lineBoxFactor(scripts[k].script); f != 1 && st.font.empty())
        insert(attrs, pango_attr_line_height_new(f), b, e);
    }
    insert(attrs,
           pango_attr_foreground_new(channel(st.color, 16), channel(st.color, 8),
                                     channel(st.color, 0)),
           rb, re);
    if (st.underline) insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE), rb, re);
  }
  pango_layout_set_attributes(layout_, attrs);
  pango_attr_list_unref(attrs);

  // Lines, stacked with each paragraph's leading between them.
  lines_.clear();
  metrics_ = {};
  PangoLayoutIter* iter = pango_layout_get_iter(layout_);
  double extra = 0;
  int paraStart = 0;
  do {
    PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
    PangoRectangle logical, own;
    // These extents are relative to the whole layout and give the vertical place; the line's own
    // extents below give its width and the offset of its left edge.
    pango_layout_iter_get_line_extents(iter, nullptr, &logical);
    pango_layout_line_get_extents(line, nullptr, &own);
    LineBox box{};
    box.line = line;
    box.firstChar = charOf(line->start_index);
    box.endChar = charOf(line->start_index + line->length);
    // Wrapped lines keep the value of their paragraph's first line, so leading and alignment come
    // from the style of the paragraph's first character.
    if (line->is_paragraph_start) paraStart = box.firstChar;
    const CharStyle* ps = nullptr;
    // After a final newline the last, empty paragraph starts at text.size(), where there is no
    // character; the style of the last one is used instead.
    if (!text.empty()) ps = &text.styleAt(std::min(paraStart, text.size() - 1));
    // Pango knows nothing of leading, so it is summed here: with leading 4, three lines are moved
    // down by 0, 4 and 8. Nothing is added before the first line or after the last.
    if (!lines_.empty()) extra += ps ? ps->leading : 0;
    box.top = toUnits(logical.y) + extra;
    box.height = toUnits(logical.height);
    box.baseline = toUnits(pango_layout_iter_get_baseline(iter) - logical.y);
    box.width = toUnits(own.width);
    box.originX = toUnits(own.x);
    box.align = ps ? ps->align : TextAlign::Left;
    // In a right-to-left line, Left and Right stand for the start and end of reading, so they
    // change sides.
    if (line->resolved_dir == PANGO_DIRECTION_RTL) box.align = mirrored(box.align);
    lines_.push_back(box);
    metrics_.width = std::max(metrics_.width, box.width);
    // Overwritten by each line, so the bottom of the last one remains.
    metrics_.height = box.top + box.height;
  } while (pango_layout_iter_next_line(iter));
  pango_layout_iter_free(iter);
  metrics_.lines = static_cast<int>(lines_.size());
  // Pango reports one line even for empty text, so the height it gives is cleared.
  if (text.empty()) metrics_.height = 0;
}

// ---- Faces made ready ahead ----

namespace {

// Steps done per face (family list, language, weight, slant): its match, its file and tables,
// its script's line breaking, a shaping; kFaceReady when all are.
constexpr int kFaceReady = 4;
// Counts the finished steps by face key. Entries are not removed, so a face is prepared once and
// then shared by every text that uses it.
std::map<std::string, int> g_faceSteps;

}  // namespace

// Does at most one step of work per call, so that callers can spread the cost. Returns false after
// a step and true once no face of the text needs one: a text with a single new face takes four
// calls that return false and a fifth that returns true. Empty text is ready at once.
bool prepareStep(const RichText& text, const std::string& language) {
  const std::u32string& chars = text.chars();
  std::string utf8 = encodeUtf8(chars);
  std::vector<ScriptRun> scripts = scriptRuns(utf8);
  std::string cjk = cjkLanguage(language, chars);
  // For "éa" this holds 0, 0, 1, 2. The entry after the last byte lets the end of a run be looked
  // up too.
  std::vector<int> charAt(utf8.size() + 1, 0);  // byte offset -> character index
  for (std::size_t i = 0, b = 0; i < chars.size(); ++i) {
    std::size_t next = b + encodeUtf8(std::u32string(1, chars[i])).size();
    for (; b < next; ++b) charAt[b] = static_cast<int>(i);
    charAt[next] = static_cast<int>(i) + 1;
  }
  for (const ScriptRun& sr : scripts) {
    int first = charAt[static_cast<std::size_t>(sr.begin)];
    int end = charAt[static_cast<std::size_t>(sr.end)];
    // The run's first character stands for all of it; a style change inside a script run is not
    // looked at.
    const CharStyle& st = text.styleAt(first);
    std::string lang = runLanguage(sr.script, language, cjk);
    const std::string& families = familyList(sr.script, lang, st.font);
    std::string key = families + '|' + lang + (st.bold ? "|b" : "|") + (st.italic ? "i" : "");
    int& steps = g_faceSteps[key];
    if (steps >= kFaceReady) continue;
    // Steps 0 and 1 share this code: the first finds the font for the character, the second also
    // asks it for a glyph and its extents.
    if (steps < 2) {
      PangoContext* context = sharedContext();
      PangoFontDescription* desc = pango_font_description_new();
      pango_font_description_set_family(desc, families.c_str());
      pango_font_description_set_absolute_size(desc, kReferenceSize * PANGO_SCALE);
      pango_font_description_set_weight(desc, st.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
      pango_font_description_set_style(desc, st.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
      PangoFontset* fontset =
          pango_font_map_load_fontset(pango_context_get_font_map(context), context, desc,
                                      pango_language_from_string(lang.c_str()));
      pango_font_description_free(desc);
      if (fontset) {
        char32_t c = chars[static_cast<std::size_t>(first)];
        if (PangoFont* font = pango_fontset_get_font(fontset, static_cast<guint>(c))) {
          // The second step opens the face's file and reads its tables.
          if (steps == 1) {
            hb_codepoint_t glyph = 0;
            if (hb_font_t* hb = pango_font_get_hb_font(font))
              hb_font_get_nominal_glyph(hb, static_cast<hb_codepoint_t>(c), &glyph);
            PangoRectangle ink;
            pango_font_get_glyph_extents(font, static_cast<PangoGlyph>(glyph), &ink, nullptr);
          }
          g_object_unref(font);
        }
        g_object_unref(fontset);
      }
    } else if (steps == 2) {
      // Line breaking first: some scripts' rules load a dictionary.
      std::string piece = encodeUtf8(
          chars.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(end - first)));
      std::vector<PangoLogAttr> attrs(static_cast<std::size_t>(end - first) + 1);
      pango_get_log_attrs(piece.data(), static_cast<int>(piece.size()), -1,
                          pango_language_from_string(lang.c_str()), attrs.data(),
                          static_cast<int>(attrs.size()));
    } else {
      RichText run;
      CharStyle cs = st;
      // layOut scales the first size to kReferenceSize anyway; using it here makes the scale 1 and
      // shapes at the size real texts get for their base style.
      cs.size = kReferenceSize;
      run.append(
          chars.substr(static_cast<std::size_t>(first), static_cast<std::size_t>(end - first)), cs);
      // The layout is thrown away; what counts is what Pango caches while making it.
      Laid laid;
      laid.layOut(run, 0, language);
    }
    // Counted even when no font was found, so that loops waiting for true come to an end.
    ++steps;
    return false;
  }
  return true;
}

// ---- Metrics cache ----

namespace {

constexpr std::size_t kCacheSize = 4096;
// Long texts (a privacy notice) are laid out once, not fitted: not worth keeping.
constexpr std::size_t kLongestKey = 8192;

// Least recently used cache. The index keys are views of the strings stored in order, which works
// because list nodes do not move; an entry must therefore leave the index before its node is
// destroyed.
struct Cache {
  std::list<std::pair<std::string, Metrics>> order;  // most recent first
  std::unordered_map<std::string_view, std::list<std::pair<std::string, Metrics>>::iterator> index;
};

Cache& cache() {
  static Cache c;
  return c;
}

}  // namespace

std::string metricsKey(const RichText& text, double wrapWidth, const std::string& language) {
  std::string key;
  key.reserve(text.size() + 64);
  char buf[64];
  // 17 digits tell any two different doubles apart. Widths of zero or less share one key, as
  // layOut treats them all as no wrapping.
  std::snprintf(buf, sizeof buf, "%.17g|", wrapWidth > 0 ? wrapWidth : 0.0);
  key += buf;
  key += language;
  // Only what changes metrics: colour, underline, links and alignment do not.
  for (const RichText::Run& r : text.runs()) {
    const CharStyle& s = *r.style;
    // The run's end is part of the key, so the same text with its styles split elsewhere gets
    // another entry.
    std::snprintf(buf, sizeof buf, "|%d:%.17g:%d%d:%.17g:", r.end, s.size, s.bold ? 1 : 0,
                  s.italic ? 1 : 0, s.leading);
    key += buf;
    key += s.font;
  }
  key += '\x1f';
  key += encodeUtf8(text.chars());
  return key;
}

bool cachedMetrics(const std::string& key, Metrics& out) {
  Cache& c = cache();
  auto it = c.index.find(key);
  if (it == c.index.end()) return false;
  // Moves the node to the front without copying it, so the iterator and the view in the index stay
  // valid.
  c.order.splice(c.order.begin(), c.order, it->second);
  out = it->second->second;
  return true;
}

void storeMetrics(const std::string& key, const Metrics& m) {
  Cache& c = cache();
  // An entry that is already there is left as it is, including its place in the order.
  if (key.size() > kLongestKey || c.index.count(key)) return;
  c.order.emplace_front(key, m);
  // The view must be of the string in the list, not of the key argument, which may be gone after
  // this call.
  c.index.emplace(c.order.front().first, c.order.begin());
  if (c.order.size() > kCacheSize) {
    // Erased before pop_back, because the index key views the string that pop_back destroys.
    c.index.erase(c.order.back().first);
    c.order.pop_back();
  }
}

}  // namespace rt::text::detail
