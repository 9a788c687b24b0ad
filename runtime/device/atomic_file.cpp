#include "runtime/device/atomic_file.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include "runtime/core/log.hpp"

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
  waitForWrites(path);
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

namespace {

// The first half of a write: the temporary file beside the target, created and written, left
// open for its sync.
struct Started {
  std::filesystem::path temp;
  int fd = -1;
  std::string error;
};

Started startWrite(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  const std::filesystem::path dir = path.parent_path().empty() ? "." : path.parent_path();
  const std::string base = path.filename().string();
  Started s;
  for (int attempt = 0; attempt < 16 && s.fd < 0; ++attempt) {
    s.temp = dir / (tempPrefix(base) + std::to_string(::getpid()) + "-" +
                    std::to_string(tempCounter.fetch_add(1)));
    s.fd = ::open(s.temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (s.fd < 0 && errno != EEXIST) {
      s.error = errnoText("create temporary file");
      return s;
    }
  }
  if (s.fd < 0) {
    s.error = "create temporary file: no free name";
    return s;
  }
  if (!writeAll(s.fd, bytes.data(), bytes.size())) {
    s.error = errnoText("write");
    ::close(s.fd);
    ::unlink(s.temp.c_str());
    s.fd = -1;
  }
  return s;
}

// The second half: sync, rename over the target, sync the folder.
std::string finishWrite(const std::filesystem::path& path, const std::filesystem::path& temp,
                        int rawFd) {
  Fd fd(rawFd);
  auto fail = [&](const char* what) {
    std::string err = errnoText(what);
    ::unlink(temp.c_str());
    return err;
  };
  if (::fsync(fd.get()) != 0) return fail("sync");
  if (!fd.close()) return fail("close");
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail("rename");

  // The rename is durable only once the folder entry is on disk.
  const std::filesystem::path dir = path.parent_path().empty() ? "." : path.parent_path();
  Fd dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dirFd.get() < 0) return errnoText("open folder for sync");
  if (::fsync(dirFd.get()) != 0) return errnoText("sync folder");
  return {};
}

// One path as the pending writes are known by.
std::string keyOf(const std::filesystem::path& path) {
  std::error_code ec;
  std::filesystem::path full = std::filesystem::absolute(path, ec);
  return (ec ? path : full).lexically_normal().string();
}

// The thread that lands background writes, one after another.
class Writer {
 public:
  // Never destroyed: writes asked for by other objects' destructors at exit still land (the
  // exit handler waits for them).
  static Writer& get() {
    static const bool registered = [] {
      // A child process starts with a writer of its own: the parent's thread is not there, and
      // its pending writes are the parent's to land.
      ::pthread_atfork([] { current()->mutex_.lock(); }, [] { current()->mutex_.unlock(); },
                       [] { current() = new Writer; });
      return true;
    }();
    (void)registered;
    return *current();
  }

  void add(std::string key, std::filesystem::path target, Started started) {
    std::unique_lock lock(mutex_);
    if (!started_) {
      started_ = true;
      std::thread([this] { run(); }).detach();
      std::atexit([] { finishWrites(); });
    }
    // A newer version of the file that was asked for last replaces it before it lands: the
    // files still land in the order asked for.
    if (!jobs_.empty() && jobs_.back().key == key) {
      Job& last = jobs_.back();
      ::close(last.fd);
      ::unlink(last.temp.c_str());
      last.temp = std::move(started.temp);
      last.fd = started.fd;
      return;
    }
    // Each waiting write holds an open file: a burst of them waits for room.
    landed_.wait(lock, [&] { return jobs_.size() < kMaxWaiting; });
    ++pending_[key];
    ++count_;
    jobs_.push_back({std::move(key), std::move(target), std::move(started.temp), started.fd});
    wake_.notify_one();
  }

  void waitFor(const std::string& key) {
    std::unique_lock lock(mutex_);
    landed_.wait(lock, [&] { return pending_.find(key) == pending_.end(); });
  }

  void waitAll() {
    std::unique_lock lock(mutex_);
    landed_.wait(lock, [&] { return count_.load() == 0; });
  }

  bool any() const { return count_.load() != 0; }

 private:
  static constexpr std::size_t kMaxWaiting = 32;

  struct Job {
    std::string key;
    std::filesystem::path target, temp;
    int fd;
  };

  static Writer*& current() {
    static Writer* w = new Writer;
    return w;
  }

  void run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return !jobs_.empty(); });
      Job job = std::move(jobs_.front());
      jobs_.pop_front();
      landed_.notify_all();  // room for one more
      lock.unlock();
      const std::string err = finishWrite(job.target, job.temp, job.fd);
      if (!err.empty()) log::write("[files] ", job.target.string() + ": " + err);
      lock.lock();
      if (auto it = pending_.find(job.key); it != pending_.end() && --it->second == 0)
        pending_.erase(it);
      --count_;
      landed_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, landed_;
  std::deque<Job> jobs_;
  std::map<std::string, int> pending_;
  std::atomic<int> count_{0};
  bool started_ = false;
};

}  // namespace

std::string writeFileAtomic(const std::filesystem::path& path,
                            std::span<const std::uint8_t> bytes) {
  Started s = startWrite(path, bytes);
  if (!s.error.empty()) return s.error;
  return finishWrite(path, s.temp, s.fd);
}

std::string writeFileAtomicInBackground(const std::filesystem::path& path,
                                        std::span<const std::uint8_t> bytes) {
  Started s = startWrite(path, bytes);
  if (!s.error.empty()) return s.error;
  Writer::get().add(keyOf(path), path, std::move(s));
  return {};
}

void waitForWrites(const std::filesystem::path& path) {
  Writer& w = Writer::get();
  if (w.any()) w.waitFor(keyOf(path));
}

void finishWrites() { Writer::get().waitAll(); }

std::size_t removeStaleTemporaries(const std::filesystem::path& path) {
  waitForWrites(path);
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
