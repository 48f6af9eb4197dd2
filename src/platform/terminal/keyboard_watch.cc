// SPDX-License-Identifier: MIT
#include "platform/terminal/keyboard_watch.h"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "platform/base/abort_key.h"
#include "platform/system/key_activity.h"
#include "platform/terminal/key_decoder.h"
#include "platform/terminal/key_queue.h"
#include "platform/terminal/keyboard_terminal.h"

namespace {

using Clock = std::chrono::steady_clock;

// Raised by the terminal when bytes arrive and by the look timer.
constexpr int LookSignal = SIGIO;

// Bytes read but not yet decoded: at most one unfinished sequence after each
// decoding, so a read always finds room behind it.
constexpr std::size_t PendingCapacity = 64;

struct PendingBytes {
  unsigned char bytes[PendingCapacity];
  std::size_t fill = 0;
  Clock::time_point lastArrival{};
};

// How often the watch looks whether a run in the background has been brought
// to the foreground: no signal tells a running job that it has.
constexpr int ForegroundRecheckMilliseconds = 200;

// What one look leaves for the next. Namespace scope because the look runs in
// LookSignal's handler; the run's own code touches it only to start and stop
// the watch, with the signal blocked.
struct WatchState {
  int terminal = -1;
  int savedFlags = 0;  // the open file's status flags before the watch
  timer_t timer{};
  struct sigaction previousAction {};
  bool signalling = false;  // O_ASYNC is set
  PendingBytes pending;
  bool hungUp = false;
  // A read failed because the run is in the background (LookSignal's handler
  // runs with SIGTTIN blocked, so the read fails instead of stopping the run).
  bool inBackground = false;
};
WatchState gWatch;
// Whether the watch runs; also read by the other signal handlers, through
// WakeKeyboardWatch.
std::atomic<bool> gWatching{false};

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

// Milliseconds until the pending bytes have waited long enough to count as
// keys; -1 with nothing pending.
int PendingWait(const PendingBytes& pending) {
  if (pending.fill == 0) return -1;
  bool onlyEscapes = std::all_of(pending.bytes, pending.bytes + pending.fill,
                                 [](unsigned char b) { return b == 0x1B; });
  auto wait = onlyEscapes ? LoneEscapeWait : UnfinishedSequenceWait;
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(pending.lastArrival + wait -
                                                                    Clock::now());
  return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

bool InForeground(int terminal) {
  return ::tcgetpgrp(terminal) == ::getpgrp();
}

bool AwaitingForeground(const WatchState& watch) {
  return watch.inBackground || TerminalAwaitsForeground();
}

// Under a stream of input (a paste, a program typing at the terminal) the
// terminal's signal is switched off and the watch looks this often instead,
// one read a look, so that the run is never starved of the processor by its
// own handler; the signal is back on once a look finds nothing waiting.
constexpr int StreamLookMilliseconds = 1;

enum class ReadOutcome { Bytes, Nothing, NotReading };

// One read of what fits behind the pending bytes; it never blocks.
ReadOutcome ReadOnce(WatchState& watch) {
  PendingBytes& pending = watch.pending;
  for (;;) {
    if (watch.hungUp || watch.inBackground) return ReadOutcome::NotReading;
    // Never reached while decoding keeps its promise; a read of nothing would
    // look like the terminal's end.
    if (pending.fill == PendingCapacity) TakeKeys(pending, true);
    ssize_t got =
        ::read(watch.terminal, pending.bytes + pending.fill, PendingCapacity - pending.fill);
    if (got > 0) {
      pending.fill += static_cast<std::size_t>(got);
      pending.lastArrival = Clock::now();
      TakeKeys(pending, false);
      return ReadOutcome::Bytes;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return ReadOutcome::Nothing;
    if (got < 0 && errno == EIO && !InForeground(watch.terminal)) {
      watch.inBackground = true;
    } else {
      watch.hungUp = true;  // nothing more will come
    }
  }
}

// Whether the terminal's open file raises LookSignal when bytes arrive.
void SetSignalling(WatchState& watch, bool on) {
  if (watch.signalling == on) return;
  int flags = watch.savedFlags | O_NONBLOCK;
  ::fcntl(watch.terminal, F_SETFL, on ? flags | O_ASYNC : flags & ~O_ASYNC);
  watch.signalling = on;
}

// Sets the timer for the next look that time alone calls for, or stops it.
void ArmLookTimer(const WatchState& watch) {
  int wait = PendingWait(watch.pending);
  auto atMost = [&wait](int limit) { wait = wait < 0 ? limit : std::min(wait, limit); };
  if (AwaitingForeground(watch)) atMost(ForegroundRecheckMilliseconds);
  if (!watch.signalling) atMost(StreamLookMilliseconds);
  itimerspec when{};  // all zero: stopped
  if (wait >= 0) {
    wait = std::max(wait, 1);
    when.it_value.tv_sec = wait / 1000;
    when.it_value.tv_nsec = static_cast<long>(wait % 1000) * 1'000'000;
  }
  ::timer_settime(watch.timer, 0, &when, nullptr);
}

void Look(WatchState& watch) {
  if (AwaitingForeground(watch) && InForeground(watch.terminal)) {
    watch.inBackground = false;
    // The run takes the terminal back, as after any continue.
    if (TerminalAwaitsForeground()) ::kill(::getpid(), SIGCONT);
  }
  ReadOutcome got = ReadOnce(watch);
  if (got != ReadOutcome::Bytes && !watch.signalling) {
    // The stream has ended, or the terminal is not read for now (in the
    // background, hung up): no more looks at a millisecond's pace.
    SetSignalling(watch, true);
    // A byte that came while the signal was off raised nothing.
    if (got == ReadOutcome::Nothing) got = ReadOnce(watch);
  }
  if (got == ReadOutcome::Bytes) SetSignalling(watch, false);
  if (watch.pending.fill > 0 && PendingWait(watch.pending) == 0) TakeKeys(watch.pending, true);
  ArmLookTimer(watch);
}

void OnLookSignal(int) {
  int saved = errno;
  if (gWatching.load()) Look(gWatch);
  errno = saved;
}

// The look runs with every signal blocked but the faults: a stop, a continue
// or a window change waits until it is done, and so does the next look.
struct sigaction LookAction() {
  struct sigaction action {};
  action.sa_handler = OnLookSignal;
  ::sigfillset(&action.sa_mask);
  for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) ::sigdelset(&action.sa_mask, fault);
  action.sa_flags = SA_RESTART;  // the run's reads and writes go on undisturbed
  return action;
}

// LookSignal blocked in the calling thread while it lives.
class LookSignalBlocked {
 public:
  LookSignalBlocked() {
    sigset_t look;
    ::sigemptyset(&look);
    ::sigaddset(&look, LookSignal);
    ::pthread_sigmask(SIG_BLOCK, &look, &previous_);
  }
  ~LookSignalBlocked() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  LookSignalBlocked(const LookSignalBlocked&) = delete;
  LookSignalBlocked& operator=(const LookSignalBlocked&) = delete;

 private:
  sigset_t previous_;
};

// Puts LookSignal's action back; an instance still pending is dropped first,
// as the earlier action (for SIGIO, the end of the process) is not meant for it.
void RestoreLookAction(const struct sigaction& previous) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigemptyset(&ignore.sa_mask);
  ::sigaction(LookSignal, &ignore, nullptr);
  ::sigaction(LookSignal, &previous, nullptr);
}

bool SetUpWatch(WatchState& watch, int terminal) {
  sigevent event{};
  event.sigev_notify = SIGEV_SIGNAL;
  event.sigev_signo = LookSignal;
  if (::timer_create(CLOCK_MONOTONIC, &event, &watch.timer) != 0) return false;
  struct sigaction action = LookAction();
  if (::sigaction(LookSignal, &action, &watch.previousAction) != 0) {
    ::timer_delete(watch.timer);
    return false;
  }
  int flags = ::fcntl(terminal, F_GETFL);
  if (flags < 0 || ::fcntl(terminal, F_SETOWN, ::getpid()) != 0 ||
      ::fcntl(terminal, F_SETFL, flags | O_NONBLOCK | O_ASYNC) != 0) {
    RestoreLookAction(watch.previousAction);
    ::timer_delete(watch.timer);
    return false;
  }
  watch.terminal = terminal;
  watch.savedFlags = flags;
  watch.signalling = true;
  return true;
}

}  // namespace

bool StartKeyboardWatch(int terminal) {
  if (gWatching.load()) return true;
  {
    LookSignalBlocked blocked;
    gWatch = WatchState{};
    if (!SetUpWatch(gWatch, terminal)) return false;
    gWatching.store(true);
  }
  // The terminal signals only bytes that arrive from now on: the keys typed
  // before the run are taken by a first look.
  WakeKeyboardWatch();
  return true;
}

void WakeKeyboardWatch() {
  int saved = errno;  // may run in a signal handler
  if (gWatching.load()) ::raise(LookSignal);
  errno = saved;
}

void StopKeyboardWatch() {
  if (!gWatching.load()) return;
  LookSignalBlocked blocked;
  gWatching.store(false);
  ::fcntl(gWatch.terminal, F_SETFL, gWatch.savedFlags);
  ::timer_delete(gWatch.timer);
  RestoreLookAction(gWatch.previousAction);
}
