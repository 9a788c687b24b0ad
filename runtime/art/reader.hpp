#pragma once
// From parsed art files to checked symbols.
#include <filesystem>
#include <functional>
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

// The two halves of that, for files read one at a time: points each reference of `symbols` at
// what `lookup` finds (null: an unknown symbol, hinted from `names`), ...
void resolveReferences(SymbolTable& symbols,
                       const std::function<const Symbol*(const std::string&)>& lookup,
                       const std::vector<std::string>& names, std::vector<Error>& errors);
// ... and reports every symbol reachable from `roots` that contains itself.
void findCycles(const std::vector<const Symbol*>& roots, std::vector<Error>& errors);

}  // namespace rt::art
