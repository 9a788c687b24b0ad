#pragma once
// Whole-file reads with a size bound, and atomic, durable whole-file writes: a temporary file in
// the same folder is written, synced, renamed over the target, then the folder is synced. A crash
// at any moment leaves either the old content or the new one under the target's name.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace rt::fileio {

enum class ReadStatus { Ok, Missing, Failed };

struct FileRead {
  ReadStatus status = ReadStatus::Failed;
  std::vector<std::uint8_t> bytes;
  std::string error;  // why it failed (Failed only)
};

// Reads a regular file of at most maxBytes; a larger one fails without being read whole.
FileRead readFile(const std::filesystem::path& path, std::size_t maxBytes);
// Reads at most the first maxBytes of a regular file; the rest is never read.
FileRead readFileHead(const std::filesystem::path& path, std::size_t maxBytes);

// Empty string on success, else what went wrong. The parent folder must exist.
std::string writeFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace rt::fileio
