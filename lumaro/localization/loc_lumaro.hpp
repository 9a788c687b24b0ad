#pragma once
// The publisher service's own texts: the more-games screen's header, badge and button, and the
// banner's caption, in the game's 27 languages (files LocLUMARO_<suffix>.txt beside the game's).
// It chooses its language by the game's rule from the same stored choice, so both agree.
#include <string>
#include <vector>

#include "lumaro/localization/localization_lumaro.hpp"

namespace sf::lumaro {

class LocLUMARO : public LocalizationLumaro {
 public:
  static constexpr const char* IDS_TR_MORE_GAMES = "IDS_TR_MORE_GAMES";
  static constexpr const char* IDS_TR_NEW = "IDS_TR_NEW";
  static constexpr const char* IDS_TR_INSTALL = "IDS_TR_INSTALL";
  static constexpr const char* FILE_PREFIX = "LocLUMARO_";

  explicit LocLUMARO(TableServices services);

  static const std::vector<std::string>& keyList();
  void checkKeys() const { checkForError(keyList()); }

  // The shared instance, made on first use with the services set before.
  static LocLUMARO& INS();
  static LocLUMARO& instance() { return INS(); }
  // Must come before the first INS(); setting them again drops an existing shared instance.
  static void setSharedServices(TableServices services);
  static bool hasSharedServices();
};

}  // namespace sf::lumaro
