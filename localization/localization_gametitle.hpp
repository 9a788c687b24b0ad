#pragma once
// The game's string table: its keys, its 27 languages, and the shared instance that dialog
// clips and the rating prompt use. The shell makes a table of its own (a second object);
// both choose by the same rule from the same store, so they agree at start.
#include <string>
#include <vector>

#include "localization/gametitle_keys.hpp"
#include "localization/localization.hpp"

namespace sf {

class LocalizationGAMETITLE : public Localization {
 public:
#define SF_DECLARE_KEY(k) static constexpr const char* k = #k;
  SF_GAMETITLE_KEYS(SF_DECLARE_KEY)
#undef SF_DECLARE_KEY

  // Language files are FILE_PREFIX + suffix + ".txt" in the services' folder.
  static constexpr const char* FILE_PREFIX = "LocalizationGAMETITLE_";

  // Adds the 27 languages, chooses one, and makes the English file the fallback.
  explicit LocalizationGAMETITLE(TableServices services);

  // Every key, in declaration order.
  static const std::vector<std::string>& keyList();
  // The keys the language files hold: every key but the story keys.
  static const std::vector<std::string>& fileKeys();
  // The keys the game puts on the screen (translated in every language).
  static const std::vector<std::string>& shownKeys();
  // Runs the consistency check of the current language against keyList().
  void checkKeys() const { checkForError(keyList()); }

  // The shared instance, made on first use with the services set before.
  static LocalizationGAMETITLE& INS();
  static LocalizationGAMETITLE& instance() { return INS(); }
  // Must come before the first INS(). Setting them again drops an existing shared instance
  // (for tests: nothing may still hold it).
  static void setSharedServices(TableServices services);
};

}  // namespace sf
