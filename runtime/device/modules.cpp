#include "runtime/device/modules.hpp"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>
#include <vector>

namespace rt {
namespace {

std::vector<std::filesystem::path> searchFolders() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  const auto here = exe.parent_path();
  std::vector<std::filesystem::path> folders = {
      here, here.parent_path() / "lib" / "games" / "sugarfrost"};
#ifdef SF_BUILD_DIR
  // Only a program of the build looks in the build: an installed game never loads code from
  // a folder it does not ship.
  const std::filesystem::path build = SF_BUILD_DIR;
  const auto rel = exe.lexically_relative(build);
  if (!rel.empty() && *rel.begin() != "..") folders.push_back(build);
#endif
  return folders;
}

}  // namespace

void* Module::symbol(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

std::variant<Module, std::string> loadModule(const std::string& fileName, Binding binding) {
  std::string looked;
  for (const auto& folder : searchFolders()) {
    const auto file = folder / fileName;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
      looked += (looked.empty() ? "" : ", ") + folder.string();
      continue;
    }
    void* handle =
        dlopen(file.c_str(), (binding == Binding::Now ? RTLD_NOW : RTLD_LAZY) | RTLD_LOCAL);
    if (!handle) {
      const char* why = dlerror();
      return std::string("cannot load ") + file.string() + ": " + (why ? why : "unknown error");
    }
    Module m;
    m.handle_ = handle;
    m.path_ = file.string();
    return m;
  }
  return fileName + " not found (looked in " + (looked.empty() ? "no folder" : looked) + ")";
}

}  // namespace rt
