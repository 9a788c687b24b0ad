#pragma once
// The game's string table as the shell sees it: the shell's own LocalizationGAMETITLE (not
// the shared instance) and its locText as the shell's locTx.
#include <memory>

#include "localization/localization_gametitle.hpp"
#include "shell/services.hpp"

namespace rt {
class DeviceServices;
}

namespace sf {

class ShellStringTable : public StringTableApi {
 public:
  explicit ShellStringTable(TableServices services);

  // locText(field, key, lines, remember, caseOption) with centring on. The fourth argument
  // is locText's `remember` (every fitted text is bold anyway).
  LocText locTextFunction() override;
  rt::DisplayObjectPtr mcComboBox() override { return table_->mcComboBox(); }

  LocalizationGAMETITLE& table() { return *table_; }

 private:
  std::unique_ptr<LocalizationGAMETITLE> table_;
};

// The game's table services on this device: language files in `assets`/lang, the store
// "localization" of the device's stores, the device's language, no picker (yet).
TableServices gameTableServices(rt::DeviceServices& device, const std::filesystem::path& assets);

}  // namespace sf
