// Fuzzes language files: any bytes, read through a real file as the string tables read them,
// parse into texts of at most the length cap, and every look-up answers.
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_files.hpp"
#include "localization/localization_dictionary.hpp"
#include "runtime/core/utf8.hpp"
#include "runtime/device/atomic_file.hpp"

namespace {

class Table : public sf::LocalizationDictionary {
 public:
  using LocalizationDictionary::parseAndFillDic;
  using LocalizationDictionary::reserveDictionary;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::Folder folder;
  const auto file = folder.path / "Localization_XX.txt";
  fuzz::write(file, data, size);
  const auto read = rt::fileio::readFile(file, 1u << 20);
  if (read.status != rt::fileio::ReadStatus::Ok || read.bytes.size() != size) __builtin_trap();

  const std::string_view text(reinterpret_cast<const char*>(read.bytes.data()), size);
  Table t;
  t.reserveDictionary("IDS_A=fallback\r\n");
  t.parseAndFillDic(text);
  for (const auto& [key, value] : t.dic()) {
    if (rt::decodeUtf8(value).size() > sf::LocalizationDictionary::kMaxTextChars) __builtin_trap();
    if (!value.empty() && t.getTxt(key) != value) __builtin_trap();
  }
  if (!t.getTxt("IDS_A")) __builtin_trap();  // its own text, or the fallback's
  return 0;
}
