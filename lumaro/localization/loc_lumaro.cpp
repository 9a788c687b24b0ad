#include "lumaro/localization/loc_lumaro.hpp"

#include <memory>
#include <optional>
#include <stdexcept>

namespace sf::lumaro {
namespace {

struct Shared {
  std::optional<TableServices> services;
  std::unique_ptr<LocLUMARO> table;
};

Shared& shared() {
  static Shared s;
  return s;
}

}  // namespace

LocLUMARO::LocLUMARO(TableServices services)
    : LocalizationLumaro(std::move(services), 3, MENU_ALIGNMENT_CENTER) {
  addLanguageRows(FILE_PREFIX);
  loadCookiesOrUseOSlangOrSetDefault();
  reserveDictionaryFile(std::string(FILE_PREFIX) + "EN.txt");
}

const std::vector<std::string>& LocLUMARO::keyList() {
  static const std::vector<std::string> keys = {IDS_TR_MORE_GAMES, IDS_TR_NEW, IDS_TR_INSTALL};
  return keys;
}

LocLUMARO& LocLUMARO::INS() {
  Shared& s = shared();
  if (!s.table) {
    if (!s.services) throw std::logic_error("LocLUMARO::INS() before setSharedServices()");
    s.table = std::make_unique<LocLUMARO>(*s.services);
  }
  return *s.table;
}

void LocLUMARO::setSharedServices(TableServices services) {
  Shared& s = shared();
  s.table.reset();
  s.services = std::move(services);
}

bool LocLUMARO::hasSharedServices() { return shared().services.has_value(); }

}  // namespace sf::lumaro
