// SPDX-License-Identifier: MIT
#include "platform/system/key_activity.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

namespace {

// An eventfd counter: written by whoever has news for a key wait (the
// keyboard watch, other signal handlers), emptied by the wait itself when
// it wakes. Namespace scope because both of those reach it.
std::atomic<int> gActivityFd{-1};

// Empties the counter so that the next wait blocks until new activity.
void DrainActivity(int fd) {
  std::uint64_t count = 0;
  while (::read(fd, &count, sizeof count) < 0 && errno == EINTR) {
  }
}

}  // namespace

void StartKeyActivity() {
  if (gActivityFd.load() >= 0) return;
  gActivityFd.store(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
}

void StopKeyActivity() {
  int fd = gActivityFd.exchange(-1);
  if (fd >= 0) ::close(fd);  // not retried: the descriptor is gone either way
}

void SignalKeyActivity() {
  int saved = errno;  // may run in a signal handler
  int fd = gActivityFd.load();
  if (fd >= 0) {
    std::uint64_t one = 1;
    // A full counter (never reached) would still wake the wait.
    [[maybe_unused]] ssize_t ignored = ::write(fd, &one, sizeof one);
  }
  errno = saved;
}

void WaitForKeyActivity(bool watchStandardInput) {
  pollfd watched[2];
  nfds_t count = 0;
  int activity = gActivityFd.load();
  if (activity >= 0) watched[count++] = pollfd{activity, POLLIN, 0};
  if (watchStandardInput) watched[count++] = pollfd{0, POLLIN, 0};
  if (count == 0) {
    // No wake-up to wait on (no terminal session): a short nap keeps the
    // caller's loop from spinning.
    ::usleep(10000);
    return;
  }
  if (::poll(watched, count, -1) > 0 && activity >= 0 && (watched[0].revents & POLLIN) != 0) {
    DrainActivity(activity);
  }
}

void WaitForInputOrKeyActivity(int fd) {
  pollfd watched[2] = {{fd, POLLIN, 0}, {gActivityFd.load(), POLLIN, 0}};
  // Without a wake-up (no terminal session) the source alone is waited for:
  // there is no key that could stop the wait anyway.
  nfds_t count = watched[1].fd >= 0 ? 2 : 1;
  if (::poll(watched, count, -1) > 0 && count == 2 && (watched[1].revents & POLLIN) != 0) {
    DrainActivity(watched[1].fd);
  }
}
