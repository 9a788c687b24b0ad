#pragma once
// Files in the three places. Every path is relative to its place and checked (places.hpp);
// every write is atomic and durable (atomic_file.hpp) and creates missing parent folders. A
// write's sync and rename land on a background thread (writeFileAtomicInBackground); every
// call here on the same path waits for them first, so what was written is what is read.
// Failures are written to the debug log with the "[files] " tag; nothing throws.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/device/places.hpp"

namespace rt {

enum class FileError { None, BadPath, ReadOnly, Missing, TooLong, NotUtf8, TooLarge, System };

struct FileResult {
  FileError error = FileError::None;
  std::string message;  // empty on success
  explicit operator bool() const { return error == FileError::None; }
};

struct FileBytes {
  FileError error = FileError::None;  // None, Missing, BadPath, TooLarge or System
  std::vector<std::uint8_t> bytes;
  bool ok() const { return error == FileError::None; }
  bool missing() const { return error == FileError::Missing; }
};

class Files {
 public:
  // Whole files larger than this are refused on reading.
  static constexpr std::size_t kMaxReadBytes = 64u * 1024u * 1024u;

  explicit Files(const Places& places) : places_(places) {}

  const Places& places() const { return places_; }
  bool writable(Place p) const { return places_.writable(p); }

  bool exists(Place p, std::string_view path) const;
  bool isDirectory(Place p, std::string_view path) const;
  FileResult createDirectories(Place p, std::string_view path);

  FileBytes read(Place p, std::string_view path) const;
  FileResult write(Place p, std::string_view path, std::span<const std::uint8_t> bytes);
  FileResult writeText(Place p, std::string_view path, std::string_view text);
  // Tests that new files can be written there: writes an empty file at `path` as write()
  // would (a new file renamed into place), but without waiting for the disk, as nothing of
  // value is kept.
  FileResult probeWrite(Place p, std::string_view path);
  // Removing a file that is not there succeeds.
  FileResult remove(Place p, std::string_view path);

  // The length-prefixed string file: a missing file reads as "", a short, lying or non-UTF-8
  // one (or one that cannot be read) as nullopt.
  std::optional<std::string> readLengthPrefixed(Place p, std::string_view path) const;
  // Refuses texts over 65535 bytes (TooLong) and non-UTF-8 texts; the file is left unchanged.
  FileResult writeLengthPrefixed(Place p, std::string_view path, std::string_view text);

 private:
  FileResult fail(FileError e, std::string message) const;
  // Resolves a path in a writable place into `full`, its folder made.
  FileResult writablePath(Place p, std::string_view path, std::filesystem::path& full) const;
  std::optional<std::filesystem::path> resolveOrLog(Place p, std::string_view path) const;
  const Places& places_;
};

}  // namespace rt
