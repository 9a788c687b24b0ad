#include "runtime/device/network_monitor.hpp"

#include <cerrno>
#include <cstring>
#include <string>

#include "runtime/core/events.hpp"
#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"

#if defined(__linux__)
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace rt {

NetworkMonitor::NetworkMonitor(Runtime& runtime) : runtime_(runtime) {
#if defined(__linux__)
  fd_ = ::socket(AF_NETLINK, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, NETLINK_ROUTE);
  if (fd_ >= 0) {
    sockaddr_nl addr{};
    addr.nl_family = AF_NETLINK;
    addr.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  if (fd_ < 0)
    log::write("[network] ",
               std::string("no network-change notifications: ") + std::strerror(errno));
#else
  log::write("[network] ", "no network-change notifications on this platform");
#endif
  poller_ = runtime_.addPoller([this] { poll(); });
}

NetworkMonitor::~NetworkMonitor() {
  runtime_.removePoller(poller_);
#if defined(__linux__)
  if (fd_ >= 0) ::close(fd_);
#endif
}

void NetworkMonitor::notifyChanged() {
  // Several kernel messages for one change (link, then each address) make one event.
  if (lastQueuedTick_ == runtime_.frameCount()) return;
  lastQueuedTick_ = runtime_.frameCount();
  ++changes_;
  runtime_.queueLifecycle(Event::NETWORK_CHANGE);
}

void NetworkMonitor::poll() {
#if defined(__linux__)
  if (fd_ < 0) return;
  alignas(nlmsghdr) char buf[8192];
  bool changed = false;
  while (true) {
    const ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
    if (n < 0) {
      if (errno == EINTR) continue;
      // ENOBUFS: the kernel dropped messages because we read too late; something changed.
      if (errno == ENOBUFS) changed = true;
      break;
    }
    if (n == 0) break;
    int len = static_cast<int>(n);
    for (auto* h = reinterpret_cast<nlmsghdr*>(buf); NLMSG_OK(h, len); h = NLMSG_NEXT(h, len)) {
      switch (h->nlmsg_type) {
        case RTM_NEWLINK:
        case RTM_DELLINK:
        case RTM_NEWADDR:
        case RTM_DELADDR:
          changed = true;
          break;
        default:
          break;
      }
    }
  }
  if (changed) notifyChanged();
#endif
}

}  // namespace rt
