/*
 * Carries out file operations on a place and a path, which places_.resolve must first turn into a
 * full path; a refused path does not reach the disk. The writing calls also require a writable
 * place. writeText and writeLengthPrefixed end in write, which leaves the slow half to the
 * background writer. The other operations on a target therefore wait for its pending writes first,
 * through waitForWrites or inside the fileio reads.
 */
#include "runtime/device/files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "runtime/core/log.hpp"
#include "runtime/device/atomic_file.hpp"
#include "runtime/device/length_prefixed.hpp"
#include "runtime/device/secrets.hpp"

namespace rt {
namespace {

constexpr const char* kTag = "[files] ";

// Names a file for the log as place and path, with registered secrets masked in the path.
std::string where(Place p, std::string_view path) {
  return std::string(placeName(p)) + ":" + secrets::mask(path);
}

}  // namespace

FileResult Files::fail(FileError e, std::string message) const {
  log::write(kTag, message);
  return FileResult{e, std::move(message)};
}

// For the calls that return no FileResult: the refusal is logged here, and the caller only sees an
// empty optional.
std::optional<std::filesystem::path> Files::resolveOrLog(Place p, std::string_view path) const {
  auto full = places_.resolve(p, path);
  if (!full) log::write(kTag, "refused path " + where(p, path));
  return full;
}

bool Files::exists(Place p, std::string_view path) const {
  auto full = resolveOrLog(p, path);
  std::error_code ec;
  // A file whose first write is still pending is not yet there under its own name, so without the
  // wait it would seem to be missing.
  if (full) fileio::waitForWrites(*full);
  return full && std::filesystem::exists(*full, ec);
}

bool Files::isDirectory(Place p, std::string_view path) const {
  auto full = resolveOrLog(p, path);
  std::error_code ec;
  if (full) fileio::waitForWrites(*full);
  return full && std::filesystem::is_directory(*full, ec);
}

FileResult Files::createDirectories(Place p, std::string_view path) {
  auto full = places_.resolve(p, path);
  if (!full) return fail(FileError::BadPath, "refused path " + where(p, path));
  if (!places_.writable(p))
    return fail(FileError::ReadOnly, where(p, path) + ": place is read-only");
  std::error_code ec;
  // A folder that already exists leaves ec clear and counts as success.
  std::filesystem::create_directories(*full, ec);
  if (ec) return fail(FileError::System, where(p, path) + ": create folder: " + ec.message());
  return {};
}

FileBytes Files::read(Place p, std::string_view path) const {
  FileBytes out;
  auto full = resolveOrLog(p, path);
  if (!full) {
    out.error = FileError::BadPath;
    return out;
  }
  auto r = fileio::readFile(*full, kMaxReadBytes);
  switch (r.status) {
    case fileio::ReadStatus::Ok:
      out.bytes = std::move(r.bytes);
      break;
    // Not logged, unlike the two failures below: the caller learns of it from the error value
    // alone.
    case fileio::ReadStatus::Missing:
      out.error = FileError::Missing;
      break;
    case fileio::ReadStatus::TooLarge:
      log::write(kTag, where(p, path) + ": read: " + r.error);
      out.error = FileError::TooLarge;
      break;
    case fileio::ReadStatus::Failed:
      log::write(kTag, where(p, path) + ": read: " + r.error);
      out.error = FileError::System;
      break;
  }
  return out;
}

FileResult Files::writablePath(Place p, std::string_view path, std::filesystem::path& full) const {
  auto resolved = places_.resolve(p, path);
  if (!resolved) return fail(FileError::BadPath, "refused path " + where(p, path));
  if (!places_.writable(p))
    return fail(FileError::ReadOnly, where(p, path) + ": place is read-only");
  std::error_code ec;
  // The atomic write needs an existing parent folder, so it is made here. full is set only on
  // success.
  std::filesystem::create_directories(resolved->parent_path(), ec);
  if (ec) return fail(FileError::System, where(p, path) + ": create folder: " + ec.message());
  full = std::move(*resolved);
  return {};
}

FileResult Files::write(Place p, std::string_view path, std::span<const std::uint8_t> bytes) {
  std::filesystem::path full;
  if (FileResult r = writablePath(p, path, full); !r) return r;
  // Only a failure to create or write the temporary file comes back here. A later failure to sync
  // or rename is just logged, so success does not yet mean that the new content has landed.
  std::string err = fileio::writeFileAtomicInBackground(full, bytes);
  if (!err.empty()) return fail(FileError::System, where(p, path) + ": " + err);
  return {};
}

// Tries the steps a write depends on, creating a file in the folder and renaming it over the
// target, and reports the outcome at once. Success leaves the target as an empty file, whatever it
// held before.
FileResult Files::probeWrite(Place p, std::string_view path) {
  std::filesystem::path full;
  if (FileResult r = writablePath(p, path, full); !r) return r;
  std::string name = ".";
  name.append(full.filename().string()).append(".probe-").append(std::to_string(::getpid()));
  // In the target's own folder, because rename cannot cross file systems. For "a.dat" and process
  // 42 the name is ".a.dat.probe-42".
  const auto temp = full.parent_path() / name;
  fileio::waitForWrites(full);  // an older write landing after the probe would undo it
  // O_TRUNC reuses a leftover file of the same name; O_NOFOLLOW makes the open fail if that name
  // is a symbolic link.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return fail(FileError::System, where(p, path) + ": " + std::strerror(errno));
  ::close(fd);
  if (std::rename(temp.c_str(), full.c_str()) != 0) {
    // Saved before unlink, which may change errno.
    const std::string why = std::strerror(errno);
    ::unlink(temp.c_str());
    return fail(FileError::System, where(p, path) + ": " + why);
  }
  return {};
}

FileResult Files::writeText(Place p, std::string_view path, std::string_view text) {
  return write(p, path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

FileResult Files::remove(Place p, std::string_view path) {
  auto full = places_.resolve(p, path);
  if (!full) return fail(FileError::BadPath, "refused path " + where(p, path));
  if (!places_.writable(p))
    return fail(FileError::ReadOnly, where(p, path) + ": place is read-only");
  std::error_code ec;
  fileio::waitForWrites(*full);  // a write still landing would bring the file back
  // Removing a file that does not exist sets no error, so it counts as success.
  std::filesystem::remove(*full, ec);
  if (ec) return fail(FileError::System, where(p, path) + ": remove: " + ec.message());
  return {};
}

std::optional<std::string> Files::readLengthPrefixed(Place p, std::string_view path) const {
  auto full = resolveOrLog(p, path);
  if (!full) return std::nullopt;
  // Only the header and the longest possible text are ever read; bytes after it are not part
  // of the record.
  auto r = fileio::readFileHead(*full, 2 + kLengthPrefixedMax);
  // A missing file reads as an empty text, while nullopt stands for a refused path, a failed read
  // or a malformed record.
  if (r.status == fileio::ReadStatus::Missing) return std::string{};
  if (r.status != fileio::ReadStatus::Ok) {
    log::write(kTag, where(p, path) + ": read: " + r.error);
    return std::nullopt;
  }
  auto text = decodeLengthPrefixed(r.bytes);
  if (!text) log::write(kTag, where(p, path) + ": not a length-prefixed UTF-8 text");
  return text;
}

FileResult Files::writeLengthPrefixed(Place p, std::string_view path, std::string_view text) {
  // Encoding comes first, so a refused text creates no folder and leaves the old file as it was.
  // The limit counts bytes, not characters.
  auto enc = encodeLengthPrefixed(text);
  if (enc.error == EncodeError::TooLong)
    return fail(FileError::TooLong, where(p, path) + ": text of " + std::to_string(text.size()) +
                                        " bytes refused: the format holds at most 65535");
  if (enc.error == EncodeError::NotUtf8)
    return fail(FileError::NotUtf8, where(p, path) + ": text refused: not UTF-8");
  return write(p, path, enc.bytes);
}

}  // namespace rt
