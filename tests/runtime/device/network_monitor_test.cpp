/*
 * Checks that network changes reach the application as NETWORK_CHANGE events during a frame tick,
 * with several notices before one tick merged into one event. One test reports changes by hand;
 * the other changes a real link inside a forked child and passes the outcome back as an exit
 * status.
 */
#include "runtime/device/network_monitor.hpp"

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "runtime/core/events.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"

namespace rt {
namespace {

TEST(NetworkMonitor, ManualChangesMakeOneEventPerTick) {
  Runtime rt;
  int events = 0;
  rt.app().addEventListener(Event::NETWORK_CHANGE, [&](Event&) { ++events; });
  NetworkMonitor monitor(rt);
  monitor.notifyChanged();
  monitor.notifyChanged();
  EXPECT_EQ(events, 0);  // delivered between frames, not at once
  rt.advanceFrames(1);
  rt.advanceFrames(1);
  EXPECT_EQ(events, 1);
  rt.advanceFrames(1);
  monitor.notifyChanged();
  rt.advanceFrames(2);
  EXPECT_EQ(events, 2);
  // Three calls to notifyChanged() were made, but the counter stands at two, because it counts
  // merged changes.
  EXPECT_EQ(monitor.changes(), 2u);
}

// In a network namespace of its own, a child brings its loopback link up; the kernel's
// notification must arrive as a networkChange event. Skipped where namespaces are not allowed.
TEST(NetworkMonitor, ALinkComingUpIsAChange) {
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    log::setQuiet(true);
    // The child leaves through _exit() on each path, so it does not run on into the parent's
    // remaining tests. Codes 77 to 79 mean the environment does not allow the test, and the parent
    // turns them into skips.
    if (::unshare(CLONE_NEWNET) != 0) ::_exit(77);
    Runtime rt;
    int events = 0;
    rt.app().addEventListener(Event::NETWORK_CHANGE, [&](Event&) { ++events; });
    // Created after unshare(), because a socket belongs to the network namespace in which it is
    // opened.
    NetworkMonitor monitor(rt);
    if (!monitor.watching()) ::_exit(78);
    rt.advanceFrames(3);
    if (events != 0) ::_exit(2);  // nothing changed yet
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    ifreq ifr{};
    std::strncpy(ifr.ifr_name, "lo", IFNAMSIZ - 1);
    if (::ioctl(s, SIOCGIFFLAGS, &ifr) != 0) ::_exit(79);
    ifr.ifr_flags = static_cast<short>(ifr.ifr_flags | IFF_UP);
    if (::ioctl(s, SIOCSIFFLAGS, &ifr) != 0) ::_exit(79);
    // Waits about one second at most, 100 rounds of 10 ms, since the kernel's notice arrives on
    // its own time.
    for (int i = 0; i < 100 && events == 0; ++i) {
      rt.advanceFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    rt.advanceFrames(5);
    ::_exit(events >= 1 ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  // The exit status has a meaning only after a normal exit, so a crashed child fails here instead
  // of being taken for a skip.
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no network namespaces here";
  if (WEXITSTATUS(status) == 78) GTEST_SKIP() << "no routing socket here";
  if (WEXITSTATUS(status) == 79) GTEST_SKIP() << "cannot change links here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: an event without a change, 3: no event";
}

}  // namespace
}  // namespace rt
