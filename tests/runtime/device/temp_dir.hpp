#pragma once
// Files for the device tests: the shared temporary folder and a whole-file reader.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "support/temp_dir.hpp"

namespace rt::test {

// The whole content of a file ("" when it cannot be opened).
inline std::string readAll(const std::filesystem::path& path) {
  std::string out;
  if (std::FILE* f = std::fopen(path.c_str(), "rb")) {
    char buf[8192];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    std::fclose(f);
  }
  return out;
}

}  // namespace rt::test
