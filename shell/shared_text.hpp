#pragma once
// The shared string table's text placement, for the clips that place their texts through it
// (the dialog panels and the loading screen) rather than through the shell's own table. The
// program sets it once at start-up; until then those clips place nothing.
#include <string>

#include "shell/services.hpp"

namespace sf {

void setSharedLocText(LocText place);
// Places the key's text into the field, remembered for changes of language.
void sharedLocText(rt::DisplayObject* field, const std::string& key, int lines,
                   const std::string& caseOption);

}  // namespace sf
