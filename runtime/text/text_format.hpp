#pragma once
// Character and paragraph formatting of text fields.
#include <cstdint>
#include <optional>
#include <string>

namespace rt {

// Left and Right are the start and end sides of left-to-right text: a right-to-left paragraph
// is mirrored, so Left puts Arabic flush right, where its lines begin.
enum class TextAlign { Left, Center, Right };

// A set of formatting changes. An unset member means "leave as it is" when applied and
// "differs across the range" when read back from a field.
struct TextFormat {
  std::optional<std::string> font;     // family name; empty: the face chosen for the script
  std::optional<double> size;          // in the field's units (stage units when unscaled)
  std::optional<std::uint32_t> color;  // 0xRRGGBB
  std::optional<bool> bold;
  std::optional<bool> italic;
  std::optional<bool> underline;
  std::optional<std::string> url;  // link target; empty: no link
  // Paragraph formats: applying them changes whole paragraphs.
  std::optional<TextAlign> align;
  std::optional<double> leading;  // extra space between lines

  // Members set in `other` replace those here.
  void merge(const TextFormat& other);
  friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

}  // namespace rt
