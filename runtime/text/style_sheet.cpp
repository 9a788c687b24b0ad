/*
 * Parses a small CSS subset into formats kept by lowercased, trimmed selector. parseCSS() strips
 * comments, cuts the text into selector lists and bodies, collects each body into one TextFormat
 * through applyProperty(), then merges that into the entry of each selector. Members a rule
 * doesn't set stay empty, which lets several rules for one selector add up. setStyle() replaces
 * the whole entry instead.
 */
#include "runtime/text/style_sheet.hpp"

#include "runtime/text/html.hpp"

namespace rt {
namespace {

std::string_view trim(std::string_view s) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

std::string unquote(std::string_view s) {
  s = trim(s);
  // The length check keeps a lone quote character from counting as both the opening and the
  // closing one.
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
    s = s.substr(1, s.size() - 2);
  return std::string(s);
}

// "font-weight" and "fontWeight" both become "fontweight".
std::string propertyKey(std::string_view s) {
  std::string out;
  for (char c : text::detail::lowerAscii(trim(s)))
    if (c != '-') out.push_back(c);
  return out;
}

void applyProperty(TextFormat& f, const std::string& key, std::string_view value) {
  using text::detail::lowerAscii;
  // Keywords are compared in lower case; the font family below reads the raw value, so its case
  // survives.
  std::string v = lowerAscii(trim(value));
  if (key == "color") {
    if (auto c = text::detail::parseColor(v)) f.color = *c;
  } else if (key == "fontfamily") {
    // Only the first family of a list is used: `"Open Sans", serif` gives Open Sans.
    std::string_view first = trim(value);
    first = first.substr(0, first.find(','));
    f.font = unquote(first);
  } else if (key == "fontsize") {
    if (auto n = text::detail::parseNumber(v)) f.size = *n;
  } else if (key == "fontweight") {
    // Numeric weights turn bold at 600, so 500 is not bold. An unreadable value leaves the member
    // unset, and an earlier rule's choice survives the merge.
    if (v == "bold" || v == "bolder")
      f.bold = true;
    else if (v == "normal" || v == "lighter")
      f.bold = false;
    else if (auto n = text::detail::parseNumber(v))
      f.bold = *n >= 600;
  } else if (key == "fontstyle") {
    // Any other value counts as an explicit "not italic" and overrides an earlier rule.
    f.italic = v == "italic" || v == "oblique";
  } else if (key == "textdecoration") {
    f.underline = v.find("underline") != std::string::npos;
  } else if (key == "textalign") {
    if (v == "center")
      f.align = TextAlign::Center;
    else if (v == "right")
      f.align = TextAlign::Right;
    else if (v == "left" || v == "justify")
      f.align = TextAlign::Left;
  } else if (key == "leading") {
    if (auto n = text::detail::parseNumber(v)) f.leading = *n;
  }
}

}  // namespace

void StyleSheet::setStyle(std::string_view name, const TextFormat& style) {
  styles_[text::detail::lowerAscii(trim(name))] = style;
}

std::optional<TextFormat> StyleSheet::style(std::string_view name) const {
  auto it = styles_.find(text::detail::lowerAscii(trim(name)));
  if (it == styles_.end()) return std::nullopt;
  return it->second;
}

// Names come back in lower case and sorted, as the map holds them.
std::vector<std::string> StyleSheet::styleNames() const {
  std::vector<std::string> out;
  for (auto& [k, v] : styles_) out.push_back(k);
  return out;
}

bool StyleSheet::parseCSS(std::string_view css) {
  // Drop comments first.
  std::string text;
  for (std::size_t i = 0; i < css.size();) {
    if (css.compare(i, 2, "/*") == 0) {
      std::size_t e = css.find("*/", i + 2);
      // An unclosed comment swallows the rest of the text.
      i = e == std::string_view::npos ? css.size() : e + 2;
    } else {
      text.push_back(css[i++]);
    }
  }
  std::string_view rest = text;
  bool ok = true;
  while (!trim(rest).empty()) {
    std::size_t open = rest.find('{');
    std::size_t close = rest.find('}', open == std::string_view::npos ? 0 : open);
    // Rules before the broken one have already been merged and stay in the sheet.
    if (open == std::string_view::npos || close == std::string_view::npos) return false;
    std::string_view selectors = rest.substr(0, open);
    std::string_view body = rest.substr(open + 1, close - open - 1);
    rest = rest.substr(close + 1);
    TextFormat f;
    while (!body.empty()) {
      std::size_t semi = body.find(';');
      std::string_view decl = body.substr(0, semi);
      // The last declaration needs no semicolon: without one, the rest of the body is taken and
      // the loop ends.
      body = semi == std::string_view::npos ? std::string_view{} : body.substr(semi + 1);
      std::size_t colon = decl.find(':');
      if (colon == std::string_view::npos) {
        // Text without a colon makes the result false but parsing goes on; blank pieces, as after
        // a final semicolon, are fine.
        if (!trim(decl).empty()) ok = false;
        continue;
      }
      // Splits at the first colon, so later ones remain part of the value.
      applyProperty(f, propertyKey(decl.substr(0, colon)), decl.substr(colon + 1));
    }
    while (!selectors.empty()) {
      std::size_t comma = selectors.find(',');
      std::string_view sel = trim(selectors.substr(0, comma));
      selectors =
          comma == std::string_view::npos ? std::string_view{} : selectors.substr(comma + 1);
      if (sel.empty()) {
        ok = false;
        continue;
      }
      std::string key = text::detail::lowerAscii(sel);
      // Creates the entry if it is new; otherwise the later rule wins property by property. `a {
      // color: red }` followed by `a { font-weight: bold }` leaves both set.
      styles_[key].merge(f);
    }
  }
  return ok;
}

}  // namespace rt
