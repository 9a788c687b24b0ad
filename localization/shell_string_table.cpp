/*
 * Gives the shell a string table of its own, and gathers the services such a table needs.
 */
#include "localization/shell_string_table.hpp"

#include "runtime/device/device.hpp"

namespace sf {

ShellStringTable::ShellStringTable(TableServices services)
    : table_(std::make_unique<LocalizationGAMETITLE>(std::move(services))) {}

LocText ShellStringTable::locTextFunction() {
  LocalizationGAMETITLE* table = table_.get();
  // Holds a plain pointer to the table, so the function must not outlive this object.
  return [table](rt::DisplayObject& field, const std::string& key, int lines, bool remember,
                 const std::string& caseOption) {
    table->locText(field, key, lines, remember, caseOption, true);
  };
}

TableServices gameTableServices(rt::DeviceServices& device, const std::filesystem::path& assets) {
  TableServices s;
  s.langDir = assets / "lang";
  s.store = device.stores().open(Localization::STORE_NAME);
  // Asks the device at each call; `device` must outlive the services.
  s.deviceLanguage = [&device] { return device.facts().language; };
  return s;
}

}  // namespace sf
