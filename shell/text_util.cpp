/*
 * Casts to the text field type before use, so getText() gives an empty string for null or another
 * kind of object.
 */
#include "shell/text_util.hpp"

#include "runtime/text/text_field.hpp"

namespace sf {

void setText(rt::DisplayObject* field, const std::string& text) {
  if (auto* tf = dynamic_cast<rt::TextField*>(field)) tf->setText(text);
}

std::string getText(const rt::DisplayObject* field) {
  if (auto* tf = dynamic_cast<const rt::TextField*>(field)) return tf->text();
  return {};
}

}  // namespace sf
