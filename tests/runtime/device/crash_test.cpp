// A child process writes new versions of a file (or store) as fast as it can and is killed at a
// random moment; whatever is left under the file's name must be one whole version.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "runtime/core/log.hpp"
#include "runtime/device/atomic_file.hpp"
#include "runtime/device/files.hpp"
#include "runtime/device/store.hpp"
#include "temp_dir.hpp"

namespace rt {
namespace {

// Version n: a header naming n, then a body that depends on n, long enough that a torn write
// would be caught (a few pages).
std::string version(unsigned n) {
  std::string s = "version " + std::to_string(n) + "\n";
  const std::size_t size = 40000 + (n % 7) * 3000;
  for (std::size_t i = 0; s.size() < size; ++i)
    s.push_back(static_cast<char>('a' + (i * 7 + n) % 26));
  return s;
}

bool isWholeVersion(const std::string& content) {
  if (content.rfind("version ", 0) != 0) return false;
  const std::size_t nl = content.find('\n');
  if (nl == std::string::npos) return false;
  const unsigned n = static_cast<unsigned>(std::stoul(content.substr(8, nl - 8)));
  return content == version(n);
}

// Runs `work` in a child and kills it at a random moment after the child called its `started`
// argument (once its first write is done, so kills land while it keeps writing).
void killAtRandom(std::mt19937& gen,
                  const std::function<void(const std::function<void()>&)>& work) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    ::close(fds[0]);
    log::setQuiet(true);
    bool told = false;
    work([&] {
      if (told) return;
      told = true;
      char c = 1;
      (void)!::write(fds[1], &c, 1);
    });
    ::_exit(0);
  }
  ::close(fds[1]);
  char c;
  ASSERT_EQ(::read(fds[0], &c, 1), 1);
  ::close(fds[0]);
  std::uniform_int_distribution<int> us(0, 25000);
  std::this_thread::sleep_for(std::chrono::microseconds(us(gen)));
  ::kill(pid, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status));
}

TEST(Crash, AFileIsAlwaysTheOldOrTheNewVersion) {
  test::TempDir dir;
  Places places(dir.path());
  Files files(places);
  const std::string path = "lumaromoreApps/list_game.jsn";
  ASSERT_TRUE(files.writeText(Place::Documents, path, version(0)));

  std::mt19937 gen(12345);
  int replaced = 0;  // rounds in which the child had replaced its own first version
  for (int round = 1; round <= 60; ++round) {
    killAtRandom(gen, [&](const std::function<void()>& started) {
      for (unsigned n = static_cast<unsigned>(round) * 1000;; ++n) {
        files.writeText(Place::Documents, path, version(n));
        started();
      }
    });
    auto r = files.read(Place::Documents, path);
    ASSERT_TRUE(r.ok()) << "round " << round;
    const std::string content(r.bytes.begin(), r.bytes.end());
    ASSERT_TRUE(isWholeVersion(content))
        << "round " << round << ": torn file of " << content.size();
    if (std::stoul(content.substr(8)) > static_cast<unsigned>(round) * 1000) ++replaced;
  }
  // The kills landed in the middle of a stream of writes, not only around the first one.
  EXPECT_GT(replaced, 3);
}

TEST(Crash, AStoreFileIsAlwaysAWholeStore) {
  test::TempDir dir;
  std::mt19937 gen(777);
  int replaced = 0;
  for (int round = 1; round <= 40; ++round) {
    killAtRandom(gen, [&](const std::function<void()>& started) {
      StoreRegistry stores(dir.path());
      auto s = stores.open("Lumaro_data");
      for (long n = round * 100000L;; ++n) {
        s->set("UDID", std::to_string(n));
        s->set("pad", version(static_cast<unsigned>(n)));
        s->flush();
        if (n == round * 100000L) fileio::finishWrites();  // the first version is on disk
        started();
      }
    });
    log::startCapture();
    StoreRegistry stores(dir.path());
    auto s = stores.open("Lumaro_data");
    const std::string logged = log::stopCapture();
    // The file parsed; a save cut short left at most its temporary file, now removed.
    ASSERT_EQ(logged.find("starting empty"), std::string::npos) << "round " << round << logged;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      ASSERT_EQ(e.path().filename(), "Lumaro_data.json") << "round " << round;
    ASSERT_TRUE(s->has("UDID")) << "round " << round;
    const long n = std::stol(*s->getString("UDID"));
    ASSERT_EQ(s->getString("pad"), version(static_cast<unsigned>(n))) << "round " << round;
    if (n > round * 100000L) ++replaced;
  }
  EXPECT_GT(replaced, 3);
}

}  // namespace
}  // namespace rt
