// SPDX-License-Identifier: MIT
#include "platform/keyboard_watch.h"

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <latch>
#include <system_error>
#include <thread>

#include "platform/abort_key.h"
#include "platform/key_decoder.h"
#include "platform/key_queue.h"
#include "platform/keyboard_terminal.h"

namespace {

using Clock = std::chrono::steady_clock;

// The process's one keyboard watch. Namespace scope because its thread reads
// gStopRequested and gWakeFd, and signal handlers write to gWakeFd.
std::thread gWatchThread;
// An eventfd that wakes the watch: to end it, or to look at the terminal's
// standing again after a signal.
std::atomic<int> gWakeFd{-1};
std::atomic<bool> gStopRequested{false};

// Bytes read but not yet decoded: at most one unfinished sequence after each
// decoding, so a read always finds room behind it.
constexpr std::size_t PendingCapacity = 64;

struct PendingBytes {
  unsigned char bytes[PendingCapacity];
  std::size_t fill = 0;
  Clock::time_point lastArrival{};
};

// F10 while the abort key is armed or held goes to the abort key alone; every
// other key goes to the queue. Either way a key wait is woken.
void PassOnKey(const DecodedKey& decoded) {
  if (decoded.abortKey && RecordAbortKeyPress()) {
    SignalKeyActivity();
    return;
  }
  if (QueueKey(decoded.key)) SignalKeyActivity();
}

// Decodes every whole key at the front; keeps an unfinished sequence unless
// the input has paused, in which case its bytes are keys of their own.
void TakeKeys(PendingBytes& pending, bool inputPaused) {
  std::size_t used = 0;
  while (used < pending.fill) {
    DecodedKey decoded = DecodeKey(
        std::span<const unsigned char>(pending.bytes + used, pending.fill - used), inputPaused);
    if (decoded.length == 0) break;
    PassOnKey(decoded);
    used += decoded.length;
  }
  std::memmove(pending.bytes, pending.bytes + used, pending.fill - used);
  pending.fill -= used;
}

// How long poll may wait: for ever with nothing pending, else until the
// pending bytes have waited long enough to count as keys.
int PollTimeout(const PendingBytes& pending) {
  if (pending.fill == 0) return -1;
  bool onlyEscapes = std::all_of(pending.bytes, pending.bytes + pending.fill,
                                 [](unsigned char b) { return b == 0x1B; });
  auto wait = onlyEscapes ? LoneEscapeWait : UnfinishedSequenceWait;
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(pending.lastArrival + wait -
                                                                    Clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// How often the watch looks whether a run in the background has been brought
// to the foreground: no signal tells a running job that it has.
constexpr int ForegroundRecheckMilliseconds = 200;

bool InForeground(int terminal) {
  return ::tcgetpgrp(terminal) == ::getpgrp();
}

void WatchKeyboard(int terminal, int wake, std::latch* started) {
  // A descriptor table of its own: while the run's thread is the only one
  // using its table, each of its reads and writes skips the locking that a
  // table shared between threads costs (some 50 ns a call, a record write
  // each). Made before the run opens any file of its own.
  ::unshare(CLONE_FILES);
  started->count_down();
  PendingBytes pending;
  bool hungUp = false;
  // A read failed because the run is in the background (SIGTTIN is blocked
  // in this thread, so the read fails instead of stopping the whole run).
  bool inBackground = false;
  for (;;) {
    bool awaitingForeground = inBackground || TerminalAwaitsForeground();
    int timeout = PollTimeout(pending);
    if (awaitingForeground && (timeout < 0 || timeout > ForegroundRecheckMilliseconds)) {
      timeout = ForegroundRecheckMilliseconds;
    }
    bool reading = !hungUp && !inBackground;
    pollfd polled[2] = {{wake, POLLIN, 0}, {reading ? terminal : -1, POLLIN, 0}};
    int ready = ::poll(polled, 2, timeout);
    if (ready < 0 && errno != EINTR) return;
    if (ready > 0 && polled[0].revents != 0) {
      std::uint64_t count = 0;
      [[maybe_unused]] ssize_t drained = ::read(wake, &count, sizeof count);
      if (gStopRequested.load()) return;
    }

    if (awaitingForeground && InForeground(terminal)) {
      inBackground = false;
      // The run's thread takes the terminal back, as after any continue.
      if (TerminalAwaitsForeground()) ::kill(::getpid(), SIGCONT);
    }

    short events = ready > 0 ? polled[1].revents : 0;
    if ((events & POLLIN) != 0) {
      ssize_t got = ::read(terminal, pending.bytes + pending.fill, PendingCapacity - pending.fill);
      if (got > 0) {
        pending.fill += static_cast<std::size_t>(got);
        pending.lastArrival = Clock::now();
        TakeKeys(pending, false);
      } else if (got < 0 && errno == EIO && !InForeground(terminal)) {
        inBackground = true;
      } else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
        hungUp = true;  // nothing more will come
      }
    } else if ((events & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
      hungUp = true;
    }
    if (pending.fill > 0 && PollTimeout(pending) == 0) TakeKeys(pending, true);
  }
}

}  // namespace

bool StartKeyboardWatch(int terminal) {
  if (gWatchThread.joinable()) return true;
  int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wake < 0) return false;
  gStopRequested.store(false);
  gWakeFd.store(wake);
  // The thread inherits this mask: signals meant for the run (a stop, a
  // window change, a request to end) are then handled by the run's thread,
  // while faults still reach the thread that caused them.
  sigset_t blocked, previous;
  ::sigfillset(&blocked);
  for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) ::sigdelset(&blocked, fault);
  ::pthread_sigmask(SIG_BLOCK, &blocked, &previous);
  bool started = true;
  std::latch tableOfItsOwn(1);
  try {
    gWatchThread = std::thread(WatchKeyboard, terminal, wake, &tableOfItsOwn);
  } catch (const std::system_error&) {
    started = false;
  }
  if (started) tableOfItsOwn.wait();
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  if (!started) {
    gWakeFd.store(-1);
    ::close(wake);
  }
  return started;
}

void WakeKeyboardWatch() {
  int saved = errno;  // may run in a signal handler
  int fd = gWakeFd.load();
  if (fd >= 0) {
    std::uint64_t one = 1;
    [[maybe_unused]] ssize_t ignored = ::write(fd, &one, sizeof one);
  }
  errno = saved;
}

void StopKeyboardWatch() {
  if (!gWatchThread.joinable()) return;
  gStopRequested.store(true);
  WakeKeyboardWatch();
  gWatchThread.join();
  ::close(gWakeFd.exchange(-1));
}
