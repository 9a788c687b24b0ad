#pragma once
// Things a hostile user can put where a reader expects a small regular file. Each case makes
// its thing at a given path; readers' tests run them all in a table.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace rt::test {

struct HostileFile {
  const char* name;
  std::function<void(const std::filesystem::path&)> make;
};

inline void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// A JSON value nested `depth` arrays deep inside an object member (a store or a configuration).
inline std::string deepJson(std::size_t depth) {
  return "{\"loc\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

// Cases every reader must survive the same way: a clear log line and a default, at once.
inline std::vector<HostileFile> hostileFiles(std::size_t sizeCap) {
  return {
      {"named pipe", [](const auto& p) { ::mkfifo(p.c_str(), 0644); }},
      {"folder", [](const auto& p) { std::filesystem::create_directories(p); }},
      {"link to /dev/zero", [](const auto& p) { std::filesystem::create_symlink("/dev/zero", p); }},
      {"over the size cap",
       [sizeCap](const auto& p) { writeBytes(p, std::string(sizeCap + 1, ' ')); }},
      {"nested 75000 deep", [](const auto& p) { writeBytes(p, deepJson(75000)); }},
  };
}

}  // namespace rt::test
