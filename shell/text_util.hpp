#pragma once
// Setting the text of a placed text field, whatever kind of field it is.
#include <string>

#include "runtime/core/display_object.hpp"

namespace sf {

// Does nothing for a null object or one that is not a text field.
void setText(rt::DisplayObject* field, const std::string& text);
std::string getText(const rt::DisplayObject* field);

}  // namespace sf
