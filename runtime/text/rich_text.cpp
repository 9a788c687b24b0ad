/*
 * Keeps text as code points beside a parallel array of indices into a table of distinct styles,
 * and lays optional formats over those styles. Appending and reformatting both go through
 * intern(), which gives equal styles one index, so runs() can compare indices instead of whole
 * styles. Paragraph look-ups know only "\n", so text has to pass through normalizeBreaks() before
 * it is appended.
 */
#include "runtime/text/rich_text.hpp"

#include <algorithm>
#include <unordered_map>

namespace rt {

void TextFormat::merge(const TextFormat& o) {
  if (o.font) font = o.font;
  if (o.size) size = o.size;
  if (o.color) color = o.color;
  if (o.bold) bold = o.bold;
  if (o.italic) italic = o.italic;
  if (o.underline) underline = o.underline;
  if (o.url) url = o.url;
  if (o.align) align = o.align;
  if (o.leading) leading = o.leading;
}

}  // namespace rt

namespace rt::text::detail {

void CharStyle::apply(const TextFormat& f) {
  if (f.font) font = *f.font;
  if (f.size) size = *f.size;
  // Only the low 24 bits are kept, so 0xFF336699 and 0x336699 give equal styles and share one
  // table entry.
  if (f.color) color = *f.color & 0xFFFFFFu;
  if (f.bold) bold = *f.bold;
  if (f.italic) italic = *f.italic;
  if (f.underline) underline = *f.underline;
  if (f.url) url = *f.url;
  if (f.align) align = *f.align;
  if (f.leading) leading = *f.leading;
}

TextFormat CharStyle::toFormat() const {
  TextFormat f;
  f.font = font;
  f.size = size;
  f.color = color;
  f.bold = bold;
  f.italic = italic;
  f.underline = underline;
  f.url = url;
  f.align = align;
  f.leading = leading;
  return f;
}

std::u32string normalizeBreaks(std::u32string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == U'\r') {
      out.push_back(U'\n');
      if (i + 1 < s.size() && s[i + 1] == U'\n') ++i;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

void RichText::clear() {
  chars_.clear();
  style_.clear();
  table_.clear();
}

// Linear search. Entries stay until clear(), even when no character uses them any more, so indices
// already stored remain valid.
std::uint32_t RichText::intern(const CharStyle& s) {
  for (std::size_t i = 0; i < table_.size(); ++i)
    if (table_[i] == s) return static_cast<std::uint32_t>(i);
  table_.push_back(s);
  return static_cast<std::uint32_t>(table_.size() - 1);
}

void RichText::append(std::u32string_view s, const CharStyle& style) {
  if (s.empty()) return;
  std::uint32_t id = intern(style);
  chars_.append(s);
  style_.insert(style_.end(), s.size(), id);
}

void RichText::applyFormat(int begin, int end, const TextFormat& f) {
  // Maps old index to new, so a long range in two styles applies `f` twice, not once per
  // character.
  std::unordered_map<std::uint32_t, std::uint32_t> remap;
  for (int i = std::max(begin, 0); i < std::min(end, size()); ++i) {
    auto& id = style_[static_cast<std::size_t>(i)];
    auto it = remap.find(id);
    if (it == remap.end()) {
      // Works on a copy because intern() may grow the table and move its entries.
      CharStyle s = table_[id];
      s.apply(f);
      it = remap.emplace(id, intern(s)).first;
    }
    id = it->second;
  }
}

std::vector<RichText::Run> RichText::runs() const {
  std::vector<Run> out;
  int n = size();
  for (int i = 0; i < n;) {
    int j = i + 1;
    while (j < n && style_[static_cast<std::size_t>(j)] == style_[static_cast<std::size_t>(i)]) ++j;
    // The style pointer leads into table_, so runs must not be kept across an append, applyFormat
    // or clear.
    out.push_back({i, j, &table_[style_[static_cast<std::size_t>(i)]]});
    i = j;
  }
  return out;
}

// A break belongs to the paragraph it ends: in "ab\ncd", index 2 gives 0 and index 4 gives 3.
int RichText::paragraphStart(int i) const {
  i = std::min(i, size());
  while (i > 0 && chars_[static_cast<std::size_t>(i - 1)] != U'\n') --i;
  return i;
}

int RichText::paragraphEnd(int i) const {
  int n = size();
  while (i < n && chars_[static_cast<std::size_t>(i)] != U'\n') ++i;
  return i;
}

}  // namespace rt::text::detail
