// SPDX-License-Identifier: MIT
#include "platform/key_queue.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

namespace {

// One slot more than the keys it holds, so that full and empty differ.
constexpr std::size_t SlotCount = KeyQueueCapacity + 1;

// Namespace scope because the keyboard watch fills the ring from its signal
// handler.
KeyPress gSlots[SlotCount];
std::atomic<std::size_t> gReadIndex{0};   // next slot to take; moved by the reader
std::atomic<std::size_t> gWriteIndex{0};  // next slot to fill; moved by the writer

// An eventfd counter: written by whoever has news for a key wait (the
// keyboard watch, other signal handlers), emptied by the wait itself when
// it wakes. Namespace scope because both of those reach it.
std::atomic<int> gActivityFd{-1};

std::size_t Next(std::size_t index) {
  return (index + 1) % SlotCount;
}

// Empties the counter so that the next wait blocks until new activity.
void DrainActivity(int fd) {
  std::uint64_t count = 0;
  while (::read(fd, &count, sizeof count) < 0 && errno == EINTR) {
  }
}

}  // namespace

bool TakeQueuedKey(KeyPress& key) {
  std::size_t read = gReadIndex.load(std::memory_order_relaxed);
  if (read == gWriteIndex.load(std::memory_order_acquire)) return false;
  key = gSlots[read];
  gReadIndex.store(Next(read), std::memory_order_release);
  return true;
}

bool QueueKey(const KeyPress& key) {
  std::size_t write = gWriteIndex.load(std::memory_order_relaxed);
  std::size_t next = Next(write);
  if (next == gReadIndex.load(std::memory_order_acquire)) return false;
  gSlots[write] = key;
  gWriteIndex.store(next, std::memory_order_release);
  return true;
}

void DiscardQueuedKeys() {
  gReadIndex.store(gWriteIndex.load(std::memory_order_acquire), std::memory_order_release);
}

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
