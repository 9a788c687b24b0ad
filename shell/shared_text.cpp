/*
 * Keeps one placement function for the whole program; sharedLocText() does nothing for a null
 * field or while that function is empty.
 */
#include "shell/shared_text.hpp"

namespace sf {
namespace {
LocText& shared() {
  static LocText place;
  return place;
}
}  // namespace

void setSharedLocText(LocText place) { shared() = std::move(place); }

void sharedLocText(rt::DisplayObject* field, const std::string& key, int lines,
                   const std::string& caseOption) {
  if (field && shared()) shared()(*field, key, lines, true, caseOption);
}

}  // namespace sf
