#pragma once
// The program's own shared modules (the window, the HTTP transport), loaded when first needed
// so that a run that never uses them never maps them or the libraries they bring.
//
// A module is looked for beside the executable (the game in the build folder), then in
// ../lib/games/sugarfrost from there (the installed game: /usr/games/sugarfrost and
// /usr/lib/games/sugarfrost), then, for programs inside the build folder (tests, benchmarks,
// tools), at the top of that folder.
// A module once loaded stays for the life of the process.
#include <string>
#include <variant>

namespace rt {

enum class Binding;

class Module {
 public:
  // The address of an exported symbol, or null.
  void* symbol(const char* name) const;
  const std::string& path() const { return path_; }

 private:
  friend std::variant<Module, std::string> loadModule(const std::string& fileName, Binding binding);
  void* handle_ = nullptr;
  std::string path_;
};

// When a module's symbols are bound.
enum class Binding {
  // All at once, the libraries it brings included: one that calls into the executable and
  // was built for another fails here, with the loader's reason, not in the middle of a run.
  Now,
  // As each is first called, as for a library linked to the executable: for a module that
  // calls only its own libraries, whose many symbols need not all be bound at once.
  Lazy,
};

// Loads `fileName` (e.g. "sugarfrost-http.so") or says why not: where it was looked for, or
// what the loader said of the file found. Safe from any thread.
std::variant<Module, std::string> loadModule(const std::string& fileName, Binding binding);

}  // namespace rt
