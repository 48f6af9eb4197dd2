// SPDX-License-Identifier: MIT
#include "platform/system/removal_on_signal.h"

#include <limits.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Namespace scope because the signal handler must reach them: the file to
// remove, and whether there is one. Changed only with the signals held.
char gWatchedPath[PATH_MAX];
volatile sig_atomic_t gWatching = 0;

sigset_t EndingSet() {
  sigset_t set;
  ::sigemptyset(&set);
  for (int signal : EndingSignals) ::sigaddset(&set, signal);
  return set;
}

// Only async-signal-safe calls: unlink, sigaction, raise. The signal raised
// again waits until the handler returns, then ends the process by default.
void RemoveAndEnd(int signal) {
  int saved = errno;
  if (gWatching != 0) ::unlink(gWatchedPath);
  struct sigaction byDefault {};
  byDefault.sa_handler = SIG_DFL;
  ::sigemptyset(&byDefault.sa_mask);
  ::sigaction(signal, &byDefault, nullptr);
  ::raise(signal);
  errno = saved;
}

}  // namespace

RemovalOnSignal::RemovalOnSignal() {
  struct sigaction removal {};
  removal.sa_handler = RemoveAndEnd;
  removal.sa_mask = EndingSet();  // one removal at a time
  for (std::size_t k = 0; k < EndingSignals.size(); ++k) {
    if (::sigaction(EndingSignals[k], nullptr, &previous_[k]) != 0) continue;
    if (previous_[k].sa_handler == SIG_IGN) continue;
    taken_[k] = ::sigaction(EndingSignals[k], &removal, nullptr) == 0;
  }
}

RemovalOnSignal::~RemovalOnSignal() {
  Forget();
  for (std::size_t k = 0; k < EndingSignals.size(); ++k) {
    if (taken_[k]) ::sigaction(EndingSignals[k], &previous_[k], nullptr);
  }
}

void RemovalOnSignal::Watch(const std::string& path) {
  EndingSignalsHeld held;
  gWatching = 0;
  // A name too long for the buffer could not have been made either.
  if (path.size() >= sizeof gWatchedPath) return;
  std::memcpy(gWatchedPath, path.c_str(), path.size() + 1);
  gWatching = 1;
}

void RemovalOnSignal::Forget() {
  EndingSignalsHeld held;
  gWatching = 0;
}

EndingSignalsHeld::EndingSignalsHeld() {
  sigset_t ending = EndingSet();
  ::sigprocmask(SIG_BLOCK, &ending, &previous_);
}

EndingSignalsHeld::~EndingSignalsHeld() {
  ::sigprocmask(SIG_SETMASK, &previous_, nullptr);
}
