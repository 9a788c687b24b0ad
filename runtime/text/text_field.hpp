#pragma once
// A box of laid-out text: plain or a small HTML subset, in every script the game ships.
//
// Coordinates are the field's own (before its transform): the box spans (0, 0) to (boxWidth,
// boxHeight), text starts kGutter inside it, and is clipped to it when drawn. The box is not
// the scale: DisplayObject::width() is the box as the parent sees it.
//
// Characters are Unicode code points; indices count them from 0. Line breaks are "\n" (text
// given with "\r\n" or "\r" is stored with "\n").
//
// Links: a press and release on the same link of href "event:NAME" dispatches a bubbling
// TextEvent(TextEvent::LINK) with text NAME from the field; other hrefs go to the handler set
// by setUrlHandler, if any.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/display_object.hpp"
#include "runtime/core/input.hpp"
#include "runtime/gfx/drawable.hpp"
#include "runtime/text/style_sheet.hpp"
#include "runtime/text/text_format.hpp"

namespace rt {

namespace text::detail {
struct FieldState;
struct Metrics;
}  // namespace text::detail

class TextField : public DisplayObject, public Drawable {
 public:
  static constexpr double kGutter = 2;
  // What an unset member of the default format means.
  static TextFormat builtInFormat();

  TextField();
  ~TextField() override;
  TextField(const TextField&) = delete;
  TextField& operator=(const TextField&) = delete;

  // ---- Box and flags ----
  double boxWidth() const { return boxWidth_; }
  double boxHeight() const { return boxHeight_; }
  void setBoxWidth(double w);
  void setBoxHeight(double h);
  void setBoxSize(double w, double h);
  // Single-line fields never wrap; explicit line breaks still start new lines.
  bool multiline() const { return multiline_; }
  void setMultiline(bool on);
  // Multiline fields with word wrap break lines to fit the box width.
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool on);
  // Whether the user may select the text (kept for the art; nothing selects text yet).
  bool selectable = false;
  // Whether htmlText collapses runs of white space (line breaks included) to one space.
  bool condenseWhite = false;
  void setBackground(std::optional<std::uint32_t> rgb);
  void setBorder(std::optional<std::uint32_t> rgb);

  // ---- Content ----
  // The text in UTF-8, "\n" between lines.
  std::string text() const;
  // Replaces the text; all of it takes the default format.
  void setText(std::string_view utf8);
  // Number of characters.
  int length() const;
  // The content as HTML that setHtmlText reads back to the same text and formats.
  std::string htmlText() const;
  // Replaces the content with HTML: <b>, <i>, <u>, <font color size face>, <a href>, <br>,
  // <p align>, <span class>, <li>, headings; other tags are skipped and their text kept; the
  // contents of <head>, <script> and <style> are dropped; entities are decoded. Styles of the
  // style sheet apply by tag and class, on top of the default format.
  void setHtmlText(std::string_view html);
  // Plain text made safe to put into HTML ("&", "<", ">" and quotes escaped; line breaks kept).
  static std::string escapeHtml(std::string_view plain);
  // The style sheet used by later setHtmlText calls.
  void setStyleSheet(std::optional<StyleSheet> sheet) { styleSheet_ = std::move(sheet); }
  const std::optional<StyleSheet>& styleSheet() const { return styleSheet_; }

  // The format new text takes (setText, setHtmlText); unset members mean builtInFormat().
  const TextFormat& defaultTextFormat() const { return defaultFormat_; }
  void setDefaultTextFormat(const TextFormat& f);
  // The format of characters [begin, end): members that differ across it are unset. With no
  // text, the default format filled with built-in values.
  TextFormat getTextFormat() const;
  TextFormat getTextFormat(int begin, int end) const;
  // Applies the set members to the whole text or to [begin, end); align and leading apply to
  // the whole paragraphs that the range touches.
  void setTextFormat(const TextFormat& f);
  void setTextFormat(const TextFormat& f, int begin, int end);

  // The language that picks faces and shaping (BCP 47); empty: rt::text::language().
  void setLanguage(std::string tag);
  const std::string& language() const { return language_; }

  // ---- Measures of the laid-out text, in field units ----
  double textWidth() const;   // widest line
  double textHeight() const;  // all lines with their leading; 0 without text
  int numLines() const;
  // The box of one character in field coordinates; none for a line break or an index out of
  // range. Right-to-left text has its first character at the right.
  std::optional<Rect> getCharBoundaries(int index) const;
  // The character under a point in field coordinates, or -1.
  int getCharIndexAtPoint(Point local) const;
  // The link under a point in field coordinates, or empty.
  std::string linkAt(Point local) const;

  // Where links whose href is not "event:..." go (opening a browser, say); null: nowhere.
  static void setUrlHandler(std::function<void(const std::string&)> handler);

  // ---- DisplayObject / Drawable ----
  Rect contentBounds() const override { return {0, 0, boxWidth_, boxHeight_}; }
  bool contentHit(Point local) const override { return contentBounds().contains(local); }
  void drawContent(cairo_t* cr) const override;
  // Fields that would draw the same (text, formats, box, language, background, border) share a
  // token, so the renderer keeps one picture for all of them.
  std::shared_ptr<const void> sharedContent() const override;
  const char* typeName() const override { return "TextField"; }

  // For tests and tools that inspect the layout: the PangoLayout* of the current content.
  void* pangoLayoutForInspection() const;

 private:
  void changed(bool relayout);
  void onPress(MouseEvent& e);
  void onClick(MouseEvent& e);
  const text::detail::FieldState& laidOut() const;
  const text::detail::Metrics& metrics() const;
  double wrapWidth() const;

  double boxWidth_ = 100, boxHeight_ = 100;
  bool multiline_ = false;
  bool wordWrap_ = false;
  std::optional<std::uint32_t> background_, border_;
  TextFormat defaultFormat_;
  std::optional<StyleSheet> styleSheet_;
  std::string language_;
  std::string pressedLink_;
  std::unique_ptr<text::detail::FieldState> state_;
};

using TextFieldPtr = std::shared_ptr<TextField>;

}  // namespace rt
