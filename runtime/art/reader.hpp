#pragma once
// From parsed art files to checked symbols.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/art/doc.hpp"
#include "runtime/art/model.hpp"

namespace rt::art {

struct FileContext {
  std::filesystem::path root;  // the library folder; images must lie inside it
  std::filesystem::path dir;   // the folder of the file being read
  std::shared_ptr<const std::string> file;
};

// Reads the symbols of one file into `table`, checking everything that the file alone decides
// (types, keys, frame ranges, instance names, masks).
void readSymbols(const doc::Node& root, const FileContext& ctx, SymbolTable& table,
                 std::vector<Error>& errors);

// Once every file is read: every referenced symbol exists and no symbol contains itself.
void resolveSymbols(SymbolTable& table, std::vector<Error>& errors);

}  // namespace rt::art
