/*
 * Gives each loader test its own folder under gtest's temp directory: the constructor makes it
 * empty, write() puts files in it, loadInto() hands it to a Library, and the destructor deletes
 * it.
 */
#pragma once
// A throw-away art folder on disk for loader tests.
#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/art/library.hpp"

namespace rt::art::test {

class ArtFolder {
 public:
  ArtFolder() {
    static std::atomic<int> counter{0};
    // The process id keeps parallel test processes apart; the counter does the same for folders
    // within one process.
    dir_ = std::filesystem::path(::testing::TempDir()) /
           ("art-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~ArtFolder() {
    std::error_code ec;
    // The error_code form keeps a failed delete from throwing out of the destructor.
    std::filesystem::remove_all(dir_, ec);
  }
  ArtFolder(const ArtFolder&) = delete;
  ArtFolder& operator=(const ArtFolder&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path write(const std::string& relative, const std::string& text) const {
    auto p = dir_ / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    return p;
  }
  // Loads the folder into `lib` and fails the test on any error.
  void loadInto(Library& lib) const {
    auto errors = lib.load(dir_);
    // ASSERT_TRUE returns from loadInto() only; the calling test carries on.
    ASSERT_TRUE(errors.empty()) << describe(errors);
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace rt::art::test
