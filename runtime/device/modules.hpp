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

class Module {
 public:
  // The address of an exported symbol, or null.
  void* symbol(const char* name) const;
  const std::string& path() const { return path_; }

 private:
  friend std::variant<Module, std::string> loadModule(const std::string& fileName);
  void* handle_ = nullptr;
  std::string path_;
};

// Loads `fileName` (e.g. "sugarfrost-http.so") or says why not: where it was looked for, or
// what the loader said of the file found. Safe from any thread.
std::variant<Module, std::string> loadModule(const std::string& fileName);

}  // namespace rt
