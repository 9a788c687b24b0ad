/*
 * Sets up the game's string table on top of Localization and keeps one shared instance, made when
 * it is first asked for. The services have to be stored before that, because the first request
 * builds the table from them. The key lists are built once and kept; the list of file keys is
 * worked out from the full list by taking the story keys away.
 */
#include "localization/localization_gametitle.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

namespace sf {
namespace {

// An empty `services` means none were set yet. They stay here after the table is made, which gets
// a copy.
struct Shared {
  std::optional<TableServices> services;
  std::unique_ptr<LocalizationGAMETITLE> table;
};

Shared& shared() {
  // Made at the first call, so it does not depend on the order in which static objects of
  // different source files are set up.
  static Shared s;
  return s;
}

}  // namespace

LocalizationGAMETITLE::LocalizationGAMETITLE(TableServices services)
    : Localization(std::move(services), 2, MENU_ALIGNMENT_LEFT) {
  addLanguageRows(FILE_PREFIX);
  loadCookiesOrUseOSlangOrSetDefault();
  // The name comes out as "LocalizationGAMETITLE_EN.txt".
  reserveDictionaryFile(std::string(FILE_PREFIX) + "EN.txt");
}

const std::vector<std::string>& LocalizationGAMETITLE::shownKeys() {
  // Kept by hand, unlike keyList(): a key newly put on the screen has to be added here as well.
  static const std::vector<std::string> keys = {IDS_TR_LOADING,
                                                IDS_TR_PLEASE_WAIT,
                                                IDS_TR_PLAY,
                                                IDS_TR_MORE_GAMES,
                                                IDS_TR_CHOOSE_RECIPE,
                                                IDS_TR_DONE,
                                                IDS_TR_PLAY_AGAIN,
                                                IDS_TR_TAP,
                                                IDS_TR_EXIT_THE_GAME,
                                                IDS_TR_YES,
                                                IDS_TR_NO,
                                                IDS_TR_RESUME_THE_GAME,
                                                IDS_TR_OK,
                                                IDS_TR_RATE_US,
                                                IDS_TR_RATE_AND_COMMENT,
                                                IDS_TR_RATE_NOW,
                                                IDS_TR_NOT_NOW,
                                                IDS_TR_DO_NOT_ASK_AGAIN,
                                                IDS_TR_GAMENAME};
  return keys;
}

const std::vector<std::string>& LocalizationGAMETITLE::keyList() {
// Turns each key into its quoted name and a comma, so the list follows SF_GAMETITLE_KEYS by itself
// and matches the constants of the class, which are made from the same names.
#define SF_KEY_NAME(k) #k,
  static const std::vector<std::string> keys{SF_GAMETITLE_KEYS(SF_KEY_NAME)};
  return keys;
}

const std::vector<std::string>& LocalizationGAMETITLE::fileKeys() {
  static const std::vector<std::string> keys = [] {
    const std::vector<std::string> story{SF_GAMETITLE_STORY_KEYS(SF_KEY_NAME)};
    std::vector<std::string> out;
    // Keeps the order of keyList(). The linear search per key runs only once, when the static list
    // is made.
    for (const std::string& k : keyList())
      if (std::find(story.begin(), story.end(), k) == story.end()) out.push_back(k);
    return out;
  }();
  return keys;
#undef SF_KEY_NAME
}

LocalizationGAMETITLE& LocalizationGAMETITLE::INS() {
  Shared& s = shared();
  if (!s.table) {
    if (!s.services)
      throw std::logic_error("LocalizationGAMETITLE::INS() before setSharedServices()");
    // If the constructor throws, `table` stays null and the next call tries again.
    s.table = std::make_unique<LocalizationGAMETITLE>(*s.services);
  }
  return *s.table;
}

void LocalizationGAMETITLE::setSharedServices(TableServices services) {
  Shared& s = shared();
  // The old table goes first; references that INS() returned earlier dangle from here on, and the
  // next INS() builds a table from the new services.
  s.table.reset();
  s.services = std::move(services);
}

}  // namespace sf
