#pragma once
// Reading drawn content: shape items, text fields, images, glows.
#include "runtime/art/fields.hpp"
#include "runtime/art/reader.hpp"

namespace rt::art {

// A list of shape items.
void readDrawList(const doc::Node& list, ShapeDef& out, std::vector<Error>& errors);
// Text field members read from `f` (a text symbol or an inline `text` object).
void readTextFields(Fields& f, TextDef& out);
// An image file name relative to the art file; checks it stays in the library and exists.
void readImageFile(const doc::Node& value, const FileContext& ctx, ImageDef& out,
                   std::vector<Error>& errors);
GlowFilter readGlow(const doc::Node& node, std::vector<Error>& errors);

}  // namespace rt::art
