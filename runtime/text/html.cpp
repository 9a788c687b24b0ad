/*
 * Turns HTML into styled characters and writes them back as HTML. Parsing is one pass: text
 * between tags is decoded, optionally condensed and appended to the `RichText` in the style on top
 * of a stack, which start tags push and end tags pop. Block tags do not write a line break at once
 * but leave one pending, and the next character, line break tag or block start writes it, so a
 * block that ends the input adds no empty line. Writing goes paragraph by paragraph and groups
 * neighbouring characters of equal style. Malformed markup never fails; it is kept as text or
 * ignored.
 */
#include "runtime/text/html.hpp"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <vector>

namespace rt::text::detail {
namespace {

// The no-break space is not in the set, so `&nbsp;` survives condensing.
bool isSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\f';
}
bool isAsciiAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isSpace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && isSpace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Built on the first call and then shared. Names are case-sensitive, because "Scaron" and "scaron"
// are different letters.
const std::map<std::string, char32_t>& namedEntities() {
  static const std::map<std::string, char32_t> m = [] {
    std::map<std::string, char32_t> t = {
        {"amp", U'&'},     {"lt", U'<'},      {"gt", U'>'},       {"quot", U'"'},
        {"apos", U'\''},   {"trade", 0x2122}, {"hellip", 0x2026}, {"mdash", 0x2014},
        {"ndash", 0x2013}, {"lsquo", 0x2018}, {"rsquo", 0x2019},  {"ldquo", 0x201C},
        {"rdquo", 0x201D}, {"bull", 0x2022},  {"euro", 0x20AC},   {"oelig", 0x153},
        {"OElig", 0x152},  {"scaron", 0x161}, {"Scaron", 0x160},  {"zwnj", 0x200C},
        {"zwj", 0x200D},   {"lrm", 0x200E},   {"rlm", 0x200F},
    };
    // Latin-1, U+00A0 to U+00FF, in order.
    static const char* const kLatin1 =
        "nbsp iexcl cent pound curren yen brvbar sect uml copy ordf laquo not shy reg macr deg "
        "plusmn sup2 sup3 acute micro para middot "
        "cedil sup1 ordm raquo frac14 frac12 frac34 iquest Agrave Aacute Acirc Atilde Auml Aring "
        "AElig Ccedil Egrave Eacute Ecirc Euml Igrave Iacute Icirc Iuml "
        "ETH Ntilde Ograve Oacute Ocirc Otilde Ouml times Oslash Ugrave Uacute Ucirc Uuml Yacute "
        "THORN szlig agrave aacute acirc atilde auml aring aelig ccedil "
        "egrave eacute ecirc euml igrave iacute icirc iuml eth ntilde ograve oacute ocirc otilde "
        "ouml divide oslash ugrave uacute ucirc uuml yacute thorn yuml";
    // The code point comes from the position in the list: "nbsp" is 0xA0, "iexcl" 0xA1 and so on
    // to "yuml" at 0xFF. Dropping or swapping a name would shift the characters of the others.
    char32_t c = 0xA0;
    std::string_view rest = kLatin1;
    while (!rest.empty()) {
      std::size_t sp = rest.find(' ');
      t.emplace(std::string(rest.substr(0, sp)), c++);
      rest = sp == std::string_view::npos ? std::string_view{} : rest.substr(sp + 1);
    }
    return t;
  }();
  return m;
}

// Tags whose content is not text.
bool isSkipped(const std::string& t) {
  return t == "head" || t == "script" || t == "style" || t == "title";
}
// These elements have no end tag, so `open` gives them no frame on the stack; one would never be
// popped.
bool isVoid(const std::string& t) {
  static const char* const kVoid[] = {"br",   "img", "hr",    "meta",  "link",   "input", "area",
                                      "base", "col", "embed", "param", "source", "track", "wbr"};
  return std::any_of(std::begin(kVoid), std::end(kVoid), [&](const char* v) { return t == v; });
}
// Starting or ending one of these separates lines; see `open` and `close`.
bool isBlock(const std::string& t) {
  static const char* const kBlock[] = {"p",       "div",        "li",     "ul",    "ol", "h1",
                                       "h2",      "h3",         "h4",     "h5",    "h6", "tr",
                                       "table",   "blockquote", "hr",     "dl",    "dt", "dd",
                                       "section", "article",    "header", "footer"};
  return std::any_of(std::begin(kBlock), std::end(kBlock), [&](const char* v) { return t == v; });
}

// Justified text is treated as left-aligned. An unknown word gives no value, which leaves the
// inherited alignment in place.
std::optional<TextAlign> parseAlign(std::string_view s) {
  std::string v = lowerAscii(trim(s));
  if (v == "left" || v == "justify" || v == "start") return TextAlign::Left;
  if (v == "center" || v == "centre") return TextAlign::Center;
  if (v == "right" || v == "end") return TextAlign::Right;
  return std::nullopt;
}

// Tag and attribute names are in lower case and attribute values have their entities decoded. If
// an attribute is repeated, the last one wins.
struct Tag {
  std::string name;
  bool closing = false;
  bool selfClosing = false;
  std::map<std::string, std::string> attrs;
};

// Meant for a single `run`. It keeps views and references to its arguments, which must outlive it,
// and its line state carries over from one stretch of text to the next, so spaces and breaks are
// judged across tags.
class Parser {
 public:
  Parser(std::string_view html, const CharStyle& base, const StyleSheet* sheet, bool condense,
         RichText& out)
      : src_(html), sheet_(sheet), condense_(condense), out_(out) {
    // The bottom frame carries the base style and is never popped, so `style()` always has a frame
    // to read.
    stack_.push_back({"", base});
    // Text already in `out` counts: if it ends in the middle of a line, a leading block tag starts
    // a new one.
    lineHasContent_ = !out.empty() && out.chars().back() != U'\n';
  }

  // `textStart` marks text not yet emitted. It moves only past real markup, so "a < b" goes out as
  // one piece with its "<".
  void run() {
    std::size_t i = 0;
    std::size_t textStart = 0;
    while (i < src_.size()) {
      if (src_[i] != '<') {
        ++i;
        continue;
      }
      std::size_t end = markupEnd(i);
      if (end == std::string_view::npos) {  // a lone "<" is text
        ++i;
        continue;
      }
      text(src_.substr(textStart, i - textStart));
      i = markup(i, end);
      textStart = i;
    }
    text(src_.substr(textStart));
  }

 private:
  struct Frame {
    std::string tag;
    CharStyle style;
  };

  // One past the end of the markup starting at i, or npos when it is not markup.
  std::size_t markupEnd(std::size_t i) const {
    if (src_.compare(i, 4, "<!--") == 0) {
      std::size_t e = src_.find("-->", i + 4);
      // An unclosed comment swallows the rest of the input.
      return e == std::string_view::npos ? src_.size() : e + 3;
    }
    if (i + 1 >= src_.size()) return std::string_view::npos;
    char c = src_[i + 1];
    // Only a letter, "/", "!" or "?" after "<" can begin markup, so "<3" stays text.
    if (!(isAsciiAlpha(c) || c == '/' || c == '!' || c == '?')) return std::string_view::npos;
    // Find the closing ">" outside quotes.
    char quote = 0;
    // A ">" inside quotes does not end the tag, as in a link whose address contains one. If a
    // quote is never closed, no end is found and the "<" is read as text.
    for (std::size_t k = i + 1; k < src_.size(); ++k) {
      char ch = src_[k];
      if (quote) {
        if (ch == quote) quote = 0;
      } else if (ch == '"' || ch == '\'') {
        quote = ch;
      } else if (ch == '>') {
        return k + 1;
      }
    }
    return std::string_view::npos;
  }

  // Returns where scanning resumes, which is past `end` when an element's content is dropped too.
  std::size_t markup(std::size_t i, std::size_t end) {
    char c = src_[i + 1];
    if (c == '!' || c == '?') return end;  // comments, doctype, processing instructions
    // Leaves out both angle brackets: for "<b>" at 0, `end` is 3 and the length is 1.
    Tag t = parseTag(src_.substr(i + 1, end - i - 2));
    if (t.name.empty()) return end;
    if (t.closing) {
      close(t.name);
      return end;
    }
    if (isSkipped(t.name) && !t.selfClosing) {
      // Drop everything up to the matching end tag.
      std::string lowered = lowerAscii(src_.substr(end));
      // Lowering keeps the length, so an offset in `lowered` is also valid in the source after
      // `end`. Without an end tag the rest of the input is dropped.
      std::size_t e = lowered.find("</" + t.name);
      if (e == std::string::npos) return src_.size();
      std::size_t gt = src_.find('>', end + e);
      return gt == std::string_view::npos ? src_.size() : gt + 1;
    }
    open(t);
    return end;
  }

  // Takes the tag without its angle brackets. The slashes at either end are removed first, so that
  // they do not become part of the name or of an attribute.
  static Tag parseTag(std::string_view s) {
    Tag t;
    if (!s.empty() && s.back() == '/') {
      t.selfClosing = true;
      s.remove_suffix(1);
    }
    if (!s.empty() && s.front() == '/') {
      t.closing = true;
      s.remove_prefix(1);
    }
    std::size_t k = 0;
    while (k < s.size() && !isSpace(static_cast<unsigned char>(s[k]))) ++k;
    t.name = lowerAscii(s.substr(0, k));
    // An attribute without "=" gets an empty value. One without a name is still read to its end,
    // which keeps `k` advancing, and is then discarded.
    while (k < s.size()) {
      while (k < s.size() && isSpace(static_cast<unsigned char>(s[k]))) ++k;
      std::size_t ns = k;
      while (k < s.size() && s[k] != '=' && !isSpace(static_cast<unsigned char>(s[k]))) ++k;
      std::string name = lowerAscii(s.substr(ns, k - ns));
      while (k < s.size() && isSpace(static_cast<unsigned char>(s[k]))) ++k;
      std::string value;
      if (k < s.size() && s[k] == '=') {
        ++k;
        while (k < s.size() && isSpace(static_cast<unsigned char>(s[k]))) ++k;
        if (k < s.size() && (s[k] == '"' || s[k] == '\'')) {
          char q = s[k++];
          std::size_t vs = k;
          while (k < s.size() && s[k] != q) ++k;
          value = std::string(s.substr(vs, k - vs));
          if (k < s.size()) ++k;
        } else {
          std::size_t vs = k;
          while (k < s.size() && !isSpace(static_cast<unsigned char>(s[k]))) ++k;
          value = std::string(s.substr(vs, k - vs));
        }
      }
      // Entities are decoded only after the value has been cut out, so a `&quot;` inside cannot
      // end it.
      if (!name.empty()) t.attrs[name] = encodeUtf8(decodeEntities(decodeUtf8(value)));
    }
    return t;
  }

  const CharStyle& style() const { return stack_.back().style; }

  void open(const Tag& t) {
    const std::string& n = t.name;
    if (n == "br") {
      // A pending block break is written first and the tag's own after it, so "<p>a</p><br>b" has
      // an empty line between a and b.
      flushBreak();
      emitBreak();
      return;
    }
    if (isBlock(n)) {
      // A break still pending here means that nothing followed the previous block. Writing it now
      // keeps empty paragraphs: "<p>a</p><p></p><p>b</p>" becomes a, an empty line, b. Otherwise a
      // break is owed only if the line already holds something.
      if (pendingBreak_)
        flushBreak();
      else if (lineHasContent_)
        pendingBreak_ = true;
    }
    if (n == "hr") {
      pendingBreak_ = true;
      return;
    }
    if (isVoid(n) || t.selfClosing) return;

    // The new style starts as a copy of the enclosing one, so whatever this tag does not set is
    // inherited.
    CharStyle s = style();
    auto attr = [&](const char* a) -> const std::string* {
      auto it = t.attrs.find(a);
      return it == t.attrs.end() ? nullptr : &it->second;
    };
    if (n == "b" || n == "strong" || (n.size() == 2 && n[0] == 'h' && n[1] >= '1' && n[1] <= '6'))
      s.bold = true;
    if (n == "i" || n == "em") s.italic = true;
    if (n == "u") s.underline = true;
    if (n == "font") {
      if (auto* v = attr("color"))
        if (auto c = parseColor(*v)) s.color = *c;
      if (auto* v = attr("face")) {
        std::string_view f = trim(*v);
        // Only the first name of a comma-separated list is kept.
        s.font = std::string(f.substr(0, f.find(',')));
      }
      if (auto* v = attr("size")) {
        std::string_view sv = trim(*v);
        // A sign makes the size relative to the inherited one: at 12, "+2" gives 14 and "-2" gives
        // 10. The result is held to at least 1.
        bool rel = !sv.empty() && (sv[0] == '+' || sv[0] == '-');
        if (auto num = parseNumber(sv[0] == '+' ? sv.substr(1) : sv))
          s.size = std::max(1.0, rel ? s.size + *num : *num);
      }
    }
    if (n == "a") {
      if (auto* v = attr("href")) s.url = *v;
    }
    if (n == "textformat") {
      if (auto* v = attr("leading"))
        if (auto num = parseNumber(*v)) s.leading = *num;
    }
    if (auto* v = attr("align"))
      if (auto al = parseAlign(*v)) s.align = *al;
    // Sheet styles are applied after the tag's own attributes: first the rule for the tag name,
    // then one for each class in the order written.
    if (sheet_) {
      if (auto st = sheet_->style(n)) s.apply(*st);
      if (auto* cls = attr("class")) {
        std::string_view rest = *cls;
        while (!rest.empty()) {
          std::size_t sp = rest.find(' ');
          std::string_view one = trim(rest.substr(0, sp));
          if (!one.empty()) {
            std::string key(1, '.');  // appended, not "." + one: GCC 12 warns wrongly on that
            key.append(one);
            if (auto st = sheet_->style(key)) s.apply(*st);
          }
          rest = sp == std::string_view::npos ? std::string_view{} : rest.substr(sp + 1);
        }
      }
    }
    // Unknown tags get a frame too, so their class and alignment hold until their end tag.
    stack_.push_back({n, s});
    // Sent through `emit` after the push, so a pending break comes before the bullet and the
    // bullet has the item's style.
    if (n == "li") emit(U"\u2022 ");
  }

  void close(const std::string& name) {
    // Looks for the innermost open tag of this name and drops it with everything opened inside it,
    // so "</b>" in "<b><i>x</b>" also ends the italics. Index 0 is never reached, and an end tag
    // without a start leaves the stack alone.
    for (std::size_t k = stack_.size(); k-- > 1;) {
      if (stack_[k].tag == name) {
        stack_.resize(k);
        break;
      }
    }
    if (isBlock(name)) pendingBreak_ = true;
  }

  void text(std::string_view raw) {
    if (raw.empty()) return;
    // Line breaks are normalised before entities are decoded, so a carriage return written as
    // `&#13;`, as `escapeInto` does, is not changed by that step.
    std::u32string s = decodeEntities(normalizeBreaks(decodeUtf8(raw)));
    emit(s);
  }

  // When condensing, white space at the start of a line or after a space is dropped and other
  // white space becomes one space, so "a \n b" gives "a b".
  void emit(std::u32string_view s) {
    std::u32string buf;
    for (char32_t c : s) {
      if (condense_ && isSpace(c)) {
        if (!lineHasContent_ || lastWasSpace_) continue;
        c = U' ';
      }
      if (pendingBreak_) {
        out_.append(buf, style());
        buf.clear();
        flushBreak();
        // The break has just started a new line, so this space would be leading white space. It
        // arises from the gap in "</p> <p>"; the second tag then finds an empty line and adds no
        // further break.
        if (condense_ && c == U' ') continue;
      }
      buf.push_back(c);
      lastWasSpace_ = c == U' ';
      lineHasContent_ = c != U'\n';
    }
    out_.append(buf, style());
  }

  // Does nothing unless a break is owed, so callers need not check first.
  void flushBreak() {
    if (!pendingBreak_) return;
    pendingBreak_ = false;
    emitBreak();
  }

  void emitBreak() {
    out_.append(U"\n", style());
    lineHasContent_ = false;
    lastWasSpace_ = false;
  }

  std::string_view src_;
  // May be null, and then no sheet styles are applied.
  const StyleSheet* sheet_;
  bool condense_;
  RichText& out_;
  std::vector<Frame> stack_;
  // A line break owed by a block tag but not yet written.
  bool pendingBreak_ = false;
  // Whether anything but a line break was written since the last one; it decides if a block needs
  // a break and if a space would be leading.
  bool lineHasContent_ = false;
  bool lastWasSpace_ = false;
};

// Quotes are escaped only in attribute values, where a raw one would end the value.
void escapeInto(std::string& out, std::u32string_view s, bool attribute) {
  for (char32_t c : s) {
    switch (c) {
      case U'&':
        out += "&amp;";
        break;
      case U'<':
        out += "&lt;";
        break;
      case U'>':
        out += "&gt;";
        break;
      case U'"':
        if (attribute)
          out += "&quot;";
        else
          out += '"';
        break;
      case U'\r':
        // Written raw, a carriage return would read back as a line break.
        out += "&#13;";
        break;
      default:
        appendUtf8(out, c);
    }
  }
}

// Drops needless zeros: 12 is written "12" and 12.5 "12.5".
std::string formatNumber(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

}  // namespace

// Changes only A to Z and leaves other bytes alone, so UTF-8 stays intact and the length is
// unchanged, which `markup` relies on.
std::string lowerAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::optional<std::uint32_t> parseColor(std::string_view s) {
  s = trim(s);
  std::string v = lowerAscii(s);
  static const std::map<std::string, std::uint32_t> kNames = {
      {"black", 0x000000}, {"white", 0xFFFFFF},  {"red", 0xFF0000},    {"green", 0x008000},
      {"blue", 0x0000FF},  {"yellow", 0xFFFF00}, {"orange", 0xFFA500}, {"gray", 0x808080},
      {"grey", 0x808080},  {"purple", 0x800080}, {"pink", 0xFFC0CB},   {"brown", 0xA52A2A}};
  if (auto it = kNames.find(v); it != kNames.end()) return it->second;
  std::string_view hex = v;
  if (hex.starts_with("#"))
    hex.remove_prefix(1);
  else if (hex.starts_with("0x"))
    hex.remove_prefix(2);
  else
    return std::nullopt;
  if (hex.size() != 3 && hex.size() != 6) return std::nullopt;
  std::uint32_t value = 0;
  auto [p, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
  // The whole string must be hexadecimal; "#12345g" is refused rather than read as far as it goes.
  if (ec != std::errc() || p != hex.data() + hex.size()) return std::nullopt;
  if (hex.size() == 3) {
    std::uint32_t r = (value >> 8) & 0xF, g = (value >> 4) & 0xF, b = value & 0xF;
    // Multiplying by 0x11 doubles a digit, so "#f80" gives FF, 88 and 00, the same as "#ff8800".
    value = (r * 0x11) << 16 | (g * 0x11) << 8 | (b * 0x11);
  }
  return value;
}

// Accepts a bare number or one ending in "px" or "pt", with the unit ignored rather than
// converted: "12px" and "12 pt" are both 12. Anything else left over, as in "12em", gives no
// value.
std::optional<double> parseNumber(std::string_view s) {
  s = trim(s);
  for (const char* unit : {"px", "pt"})
    if (s.ends_with(unit)) s.remove_suffix(2);
  s = trim(s);
  if (s.empty()) return std::nullopt;
  // from_chars for double is not in every standard library of this compiler's age; strtod is.
  std::string buf(s);
  char* end = nullptr;
  double v = std::strtod(buf.c_str(), &end);
  if (end != buf.c_str() + buf.size()) return std::nullopt;
  return v;
}

// One pass whose output is not read again, so "&amp;lt;" becomes the text "&lt;" and not "<".
std::u32string decodeEntities(std::u32string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] != U'&') {
      out.push_back(s[i]);
      continue;
    }
    std::size_t semi = s.find(U';', i + 1);
    // A semicolon more than 12 characters away is taken to belong to ordinary text, and the "&"
    // stays as it is.
    if (semi == std::u32string_view::npos || semi - i > 12) {
      out.push_back(s[i]);
      continue;
    }
    std::u32string_view body = s.substr(i + 1, semi - i - 1);
    std::optional<char32_t> c;
    if (!body.empty() && body[0] == U'#') {
      bool hex = body.size() > 1 && (body[1] == U'x' || body[1] == U'X');
      std::string digits;
      for (char32_t d : body.substr(hex ? 2 : 1))
        digits.push_back(d < 128 ? static_cast<char>(d) : '?');
      std::uint32_t v = 0;
      auto [p, ec] =
          std::from_chars(digits.data(), digits.data() + digits.size(), v, hex ? 16 : 10);
      // The digits must be used up entirely, and zero, surrogates and values above 0x10FFFF are
      // refused, so only valid code points come out.
      if (!digits.empty() && ec == std::errc() && p == digits.data() + digits.size() && v > 0 &&
          v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF))
        c = static_cast<char32_t>(v);
    } else {
      std::string name;
      for (char32_t d : body) name.push_back(d < 128 ? static_cast<char>(d) : '?');
      auto& m = namedEntities();
      if (auto it = m.find(name); it != m.end()) c = it->second;
    }
    // Only the "&" is copied; the loop then reads the characters after it as ordinary text, so an
    // unknown entity appears as written.
    if (!c) {
      out.push_back(s[i]);
      continue;
    }
    out.push_back(*c);
    i = semi;
  }
  return out;
}

void parseHtml(std::string_view html, const CharStyle& base, const StyleSheet* sheet,
               bool condenseWhite, RichText& out) {
  Parser(html, base, sheet, condenseWhite, out).run();
}

// Each paragraph becomes one `<p>`, and the line break between two paragraphs is not written
// because the tags imply it. Empty text gives an empty string, not an empty paragraph.
std::string toHtml(const RichText& text) {
  std::string out;
  if (text.empty()) return out;
  const auto& chars = text.chars();
  int n = text.size();
  for (int p = 0; p <= n;) {
    int e = text.paragraphEnd(p);
    // A last paragraph that is empty has no character of its own at `p`, so it takes the style of
    // the last character.
    const CharStyle& ps = text.styleAt(p < n ? p : n - 1);
    // Indexed by the value of `TextAlign`, so the order here must match the enum's.
    static const char* const kAlign[] = {"left", "center", "right"};
    if (ps.leading != 0) out += "<textformat leading=\"" + formatNumber(ps.leading) + "\">";
    out += "<p align=\"";
    out += kAlign[static_cast<int>(ps.align)];
    out += "\">";
    for (int i = p; i < e;) {
      const CharStyle& s = text.styleAt(i);
      // Extends the run while the style stays equal, so one set of tags covers it; it never
      // crosses the paragraph's end.
      int j = i + 1;
      while (j < e && text.styleAt(j) == s) ++j;
      out += "<font";
      if (!s.font.empty()) {
        out += " face=\"";
        escapeInto(out, decodeUtf8(s.font), true);
        out += '"';
      }
      char color[16];
      // The mask keeps the value to six digits, the form `parseColor` reads.
      std::snprintf(color, sizeof color, "#%06X", s.color & 0xFFFFFFu);
      out += " size=\"" + formatNumber(s.size) + "\" color=\"" + color + "\">";
      if (s.bold) out += "<b>";
      if (s.italic) out += "<i>";
      if (s.underline) out += "<u>";
      if (!s.url.empty()) {
        out += "<a href=\"";
        escapeInto(out, decodeUtf8(s.url), true);
        out += "\">";
      }
      escapeInto(out,
                 std::u32string_view(chars).substr(static_cast<std::size_t>(i),
                                                   static_cast<std::size_t>(j - i)),
                 false);
      // Closed in the reverse of the order they were opened, because `close` also drops whatever
      // was opened inside the tag it ends.
      if (!s.url.empty()) out += "</a>";
      if (s.underline) out += "</u>";
      if (s.italic) out += "</i>";
      if (s.bold) out += "</b>";
      out += "</font>";
      i = j;
    }
    out += "</p>";
    if (ps.leading != 0) out += "</textformat>";
    // Stops after the paragraph that reaches the end of the text. If the text ends in a line
    // break, `p` becomes `n` first and one more, empty paragraph is written.
    if (e >= n) break;
    p = e + 1;
  }
  return out;
}

}  // namespace rt::text::detail
