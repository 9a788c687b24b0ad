// Fuzzes store files: whatever bytes stand in a store's place, opening it gives either their
// object or an empty store (the bytes kept aside), and a save afterwards reads back whole.
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_files.hpp"
#include "runtime/device/json.hpp"
#include "runtime/device/store.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::Folder folder;
  std::error_code ec;
  std::filesystem::remove_all(folder.path / "stores", ec);
  std::filesystem::create_directories(folder.path / "stores");
  const auto file = folder.path / "stores" / rt::StoreRegistry::fileNameFor("records");
  fuzz::write(file, data, size);

  const auto parsed = rt::parseJson(std::string_view(reinterpret_cast<const char*>(data), size));
  const bool readable = parsed && parsed->is_object();
  {
    rt::StoreRegistry stores(folder.path / "stores");
    auto s = stores.open("records");
    if (readable) {
      for (auto it = parsed->begin(); it != parsed->end(); ++it)
        if (s->get(it.key()) != *it) __builtin_trap();
      if (s->keys().size() != parsed->size()) __builtin_trap();
    } else {
      if (!s->keys().empty() || !std::filesystem::exists(s->unreadableFile())) __builtin_trap();
    }
    s->set("fuzz", "saved");
    if (!s->flush()) __builtin_trap();
  }
  rt::StoreRegistry again(folder.path / "stores");
  auto s = again.open("records");
  if (s->getString("fuzz") != "saved") __builtin_trap();
  if (readable && s->keys().size() != parsed->size() + (parsed->contains("fuzz") ? 0 : 1))
    __builtin_trap();
  return 0;
}
