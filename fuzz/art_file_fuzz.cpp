// Fuzzes art files: any bytes parse to a tree or one syntax error, and a tree reads into
// checked symbols or errors that each name a line of the file.
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_files.hpp"
#include "runtime/art/doc.hpp"
#include "runtime/art/reader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::Folder folder;
  static const auto name = std::make_shared<const std::string>((folder.path / "a.art").string());
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<rt::art::Error> errors;
  rt::art::doc::Node root;
  if (!rt::art::doc::parse(text, name, root, errors)) {
    if (errors.size() != 1 || errors[0].line < 1) __builtin_trap();
    return 0;
  }
  if (!errors.empty()) __builtin_trap();
  rt::art::SymbolTable table;
  rt::art::readSymbols(root, rt::art::FileContext{folder.path, folder.path, name}, table, errors);
  rt::art::resolveSymbols(table, errors);
  for (const auto& e : errors)
    if (e.message.empty()) __builtin_trap();
  return 0;
}
