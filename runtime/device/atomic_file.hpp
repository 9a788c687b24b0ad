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

enum class ReadStatus { Ok, Missing, TooLarge, Failed };

struct FileRead {
  ReadStatus status = ReadStatus::Failed;
  std::vector<std::uint8_t> bytes;
  std::string error;  // why it failed (TooLarge and Failed)
};

// Reads a regular file of at most maxBytes; a larger one is TooLarge without being read whole.
// Anything else in the file's place (a folder, a named pipe, a device) fails at once.
FileRead readFile(const std::filesystem::path& path, std::size_t maxBytes);
// Reads at most the first maxBytes of a regular file; the rest is never read.
FileRead readFileHead(const std::filesystem::path& path, std::size_t maxBytes);

// Empty string on success, else what went wrong. The parent folder must exist. The temporary
// file is named ".NAME.tmp-PID-N" beside the target.
std::string writeFileAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// The same write, with its slow half on a thread of its own: the temporary file is created and
// written now (what fails there is returned now), then the background thread syncs it, renames
// it over the target and syncs the folder, one write after another in the order they were asked
// for (a failure there is logged with the "[files] " tag). A crash at any moment leaves the old
// content or the new one, never a torn or empty file; until the write has landed the target
// still shows the old content to other processes. In this process, readFile, readFileHead,
// removeStaleTemporaries and waitForWrites of the same path wait until it has landed.
std::string writeFileAtomicInBackground(const std::filesystem::path& path,
                                        std::span<const std::uint8_t> bytes);
// Waits until every background write of `path` asked for so far has landed.
void waitForWrites(const std::filesystem::path& path);
// Waits until every background write asked for so far has landed (also done at exit).
void finishWrites();

// Removes the temporary files that writes of `path` left behind when their process died
// mid-write (its own process's too: none of its writes is under way when this is called).
// Returns how many were removed.
std::size_t removeStaleTemporaries(const std::filesystem::path& path);

}  // namespace rt::fileio
