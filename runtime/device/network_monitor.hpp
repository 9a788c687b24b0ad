#pragma once
// Network-change events. On Linux the kernel's routing socket reports links and addresses that
// come and go; the monitor reads it without waiting at the start of every tick and queues one
// "networkChange" application event per tick in which something changed. Front ends with their
// own source call notifyChanged().
#include <cstdint>

namespace rt {

class Runtime;

class NetworkMonitor {
 public:
  explicit NetworkMonitor(Runtime& runtime);
  ~NetworkMonitor();
  NetworkMonitor(const NetworkMonitor&) = delete;
  NetworkMonitor& operator=(const NetworkMonitor&) = delete;

  // Whether the platform's change notifications could be subscribed to.
  bool watching() const { return fd_ >= 0; }
  // Queues a change event (at most one per tick).
  void notifyChanged();
  // Changes seen so far (events queued).
  std::uint64_t changes() const { return changes_; }

 private:
  void poll();
  Runtime& runtime_;
  int fd_ = -1;
  std::uint64_t poller_ = 0;
  std::uint64_t changes_ = 0;
  std::uint64_t lastQueuedTick_ = ~0ull;
};

}  // namespace rt
