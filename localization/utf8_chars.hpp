#pragma once
// UTF-8 <-> code points. Language files and texts count characters as code points, the unit
// text fields index by.
#include <string>
#include <string_view>

#include "runtime/core/utf8.hpp"

namespace sf::loc {

using rt::appendUtf8;
using rt::decodeUtf8;
using rt::encodeUtf8;

}  // namespace sf::loc
