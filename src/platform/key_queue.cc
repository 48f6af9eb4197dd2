#include "platform/key_queue.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

#include "platform/console_facts.h"

namespace {

// One slot more than the keys it holds, so that full and empty differ.
constexpr std::size_t SlotCount = KeyQueueCapacity + 1;

KeyPress Slots[SlotCount];
std::atomic<std::size_t> ReadIndex{0};   // next slot to take; moved by the reader
std::atomic<std::size_t> WriteIndex{0};  // next slot to fill; moved by the writer

// An eventfd counter: written by whoever has news for a key wait, emptied by
// the wait itself when it wakes.
std::atomic<int> ActivityFd{-1};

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
  std::size_t read = ReadIndex.load(std::memory_order_relaxed);
  if (read == WriteIndex.load(std::memory_order_acquire)) return false;
  key = Slots[read];
  ReadIndex.store(Next(read), std::memory_order_release);
  return true;
}

bool QueueKey(const KeyPress& key) {
  std::size_t write = WriteIndex.load(std::memory_order_relaxed);
  std::size_t next = Next(write);
  if (next == ReadIndex.load(std::memory_order_acquire)) return false;
  Slots[write] = key;
  WriteIndex.store(next, std::memory_order_release);
  return true;
}

void DiscardQueuedKeys() {
  ReadIndex.store(WriteIndex.load(std::memory_order_acquire), std::memory_order_release);
}

void StartKeyActivity() {
  if (ActivityFd.load() >= 0) return;
  ActivityFd.store(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
}

void StopKeyActivity() {
  int fd = ActivityFd.exchange(-1);
  if (fd >= 0) ::close(fd);  // not retried: the descriptor is gone either way
}

void SignalKeyActivity() {
  int saved = errno;  // may run in a signal handler
  int fd = ActivityFd.load();
  if (fd >= 0) {
    std::uint64_t one = 1;
    // A full counter (never reached) would still wake the wait.
    [[maybe_unused]] ssize_t ignored = ::write(fd, &one, sizeof one);
  }
  errno = saved;
}

void WaitForKeyActivity() {
  pollfd watched[2];
  nfds_t count = 0;
  int activity = ActivityFd.load();
  if (activity >= 0) watched[count++] = pollfd{activity, POLLIN, 0};
  if (!StandardInputIsConsole) watched[count++] = pollfd{0, POLLIN, 0};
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
