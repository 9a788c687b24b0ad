#pragma once
#include "runtime/core/utf8.hpp"
// Internal: text as code points with one resolved style per character.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/text/text_format.hpp"

namespace rt::text::detail {

// Every member of a TextFormat, decided.
struct CharStyle {
  std::string font;
  double size = 12;
  std::uint32_t color = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::string url;
  TextAlign align = TextAlign::Left;
  double leading = 0;

  void apply(const TextFormat& f);
  TextFormat toFormat() const;
  friend bool operator==(const CharStyle&, const CharStyle&) = default;
};

// "\r\n" and "\r" become "\n".
std::u32string normalizeBreaks(std::u32string_view s);

class RichText {
 public:
  struct Run {
    int begin, end;
    const CharStyle* style;
  };

  const std::u32string& chars() const { return chars_; }
  int size() const { return static_cast<int>(chars_.size()); }
  bool empty() const { return chars_.empty(); }
  const CharStyle& styleAt(int i) const { return table_[style_[static_cast<std::size_t>(i)]]; }

  void clear();
  void append(std::u32string_view s, const CharStyle& style);
  // Changes the style of [begin, end) by applying `f`.
  void applyFormat(int begin, int end, const TextFormat& f);
  // Maximal runs of equal style, in order.
  std::vector<Run> runs() const;
  // Index of the first character of the paragraph holding character i, and one past its end
  // (its line break or the end of the text).
  int paragraphStart(int i) const;
  int paragraphEnd(int i) const;

 private:
  std::uint32_t intern(const CharStyle& s);
  std::u32string chars_;
  std::vector<std::uint32_t> style_;
  std::vector<CharStyle> table_;
};

}  // namespace rt::text::detail
