#include "runtime/device/atomic_file.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace rt::fileio {
namespace {

std::string errnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closes now, reporting the result (close can report a delayed write error).
  bool close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::atomic<unsigned> tempCounter{0};

std::string tempPrefix(const std::string& base) { return "." + base + ".tmp-"; }

// The writer's process id from ".NAME.tmp-PID-N", or 0.
pid_t writerOf(std::string_view name, std::string_view prefix) {
  if (name.substr(0, prefix.size()) != prefix) return 0;
  std::string_view rest = name.substr(prefix.size());
  const std::size_t dash = rest.find('-');
  if (dash == 0 || dash == std::string_view::npos || dash > 9) return 0;
  pid_t pid = 0;
  for (char c : rest.substr(0, dash)) {
    if (c < '0' || c > '9') return 0;
    pid = pid * 10 + (c - '0');
  }
  for (char c : rest.substr(dash + 1))
    if (c < '0' || c > '9') return 0;
  return pid;
}

FileRead readBounded(const std::filesystem::path& path, std::size_t maxBytes, bool truncate) {
  FileRead out;
  // Non-blocking: opening a named pipe in a file's place must not wait for a writer. Only
  // regular files are read, so the flag changes nothing else.
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) {
    if (errno == ENOENT || errno == ENOTDIR) {
      out.status = ReadStatus::Missing;
      return out;
    }
    out.error = errnoText("open");
    return out;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    out.error = errnoText("stat");
    return out;
  }
  if (!S_ISREG(st.st_mode)) {
    out.error = "not a regular file";
    return out;
  }
  // The size from fstat only sizes the buffer: the file may change while it is read.
  std::vector<std::uint8_t> buf;
  buf.reserve(
      std::min<std::size_t>(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)), maxBytes) +
      1);
  std::uint8_t chunk[16384];
  while (true) {
    const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      out.error = errnoText("read");
      return out;
    }
    if (n == 0) break;
    if (buf.size() + static_cast<std::size_t>(n) > maxBytes) {
      if (truncate) {
        buf.insert(buf.end(), chunk, chunk + (maxBytes - buf.size()));
        break;
      }
      out.status = ReadStatus::TooLarge;
      out.error = "larger than " + std::to_string(maxBytes) + " bytes";
      return out;
    }
    buf.insert(buf.end(), chunk, chunk + n);
  }
  out.status = ReadStatus::Ok;
  out.bytes = std::move(buf);
  return out;
}

}  // namespace

FileRead readFile(const std::filesystem::path& path, std::size_t maxBytes) {
  return readBounded(path, maxBytes, false);
}

FileRead readFileHead(const std::filesystem::path& path, std::size_t maxBytes) {
  return readBounded(path, maxBytes, true);
}

std::string writeFileAtomic(const std::filesystem::path& path,
                            std::span<const std::uint8_t> bytes) {
  const std::filesystem::path dir = path.parent_path().empty() ? "." : path.parent_path();
  const std::string base = path.filename().string();

  std::filesystem::path temp;
  int raw = -1;
  for (int attempt = 0; attempt < 16 && raw < 0; ++attempt) {
    temp = dir / (tempPrefix(base) + std::to_string(::getpid()) + "-" +
                  std::to_string(tempCounter.fetch_add(1)));
    raw = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (raw < 0 && errno != EEXIST) return errnoText("create temporary file");
  }
  if (raw < 0) return "create temporary file: no free name";
  Fd fd(raw);

  auto fail = [&](const char* what) {
    std::string err = errnoText(what);
    ::unlink(temp.c_str());
    return err;
  };
  if (!writeAll(fd.get(), bytes.data(), bytes.size())) return fail("write");
  if (::fsync(fd.get()) != 0) return fail("sync");
  if (!fd.close()) return fail("close");
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename");

  // The rename is durable only once the folder entry is on disk.
  Fd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dirFd.get() < 0) return errnoText("open folder for sync");
  if (::fsync(dirFd.get()) != 0) return errnoText("sync folder");
  return {};
}

std::size_t removeStaleTemporaries(const std::filesystem::path& path) {
  const std::filesystem::path dir = path.parent_path().empty() ? "." : path.parent_path();
  const std::string prefix = tempPrefix(path.filename().string());
  std::size_t removed = 0;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator(dir, ec);
       !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const pid_t pid = writerOf(name, prefix);
    if (pid <= 0) continue;
    // Another live process may be writing right now; its file is not stale.
    const bool writerGone = pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
    if (!writerGone) continue;
    std::error_code rm;
    if (it->is_regular_file(rm) && std::filesystem::remove(it->path(), rm)) ++removed;
  }
  return removed;
}

}  // namespace rt::fileio
