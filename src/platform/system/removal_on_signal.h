// SPDX-License-Identifier: MIT
// An unfinished file removed when the process is ended by a signal (SIGINT,
// SIGTERM, SIGHUP, SIGPIPE): the handler removes the file watched, then raises
// the signal again with its default action, so that the process ends as it
// would have, without the file. One file at a time is watched.
#pragma once

#include <signal.h>

#include <array>
#include <string>

// The signals at which a watched file is removed.
inline constexpr std::array<int, 4> EndingSignals{SIGINT, SIGTERM, SIGHUP, SIGPIPE};

class RemovalOnSignal {
 public:
  // Takes the ending signals, except those the process was started to ignore
  // (as under nohup), which stay ignored.
  RemovalOnSignal();
  // Puts the previous actions back; nothing is watched any more.
  ~RemovalOnSignal();
  RemovalOnSignal(const RemovalOnSignal&) = delete;
  RemovalOnSignal& operator=(const RemovalOnSignal&) = delete;

  // The file to remove at such a signal from now on, in place of any before.
  void Watch(const std::string& path);
  // No file to remove (it was renamed into place or removed).
  void Forget();

 private:
  std::array<struct sigaction, EndingSignals.size()> previous_{};
  std::array<bool, EndingSignals.size()> taken_{};
};

// While it lives, the ending signals wait: one that comes meanwhile is
// delivered when it ends. For the few calls during which a file's name and
// what the handler knows of it differ.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld();
  ~EndingSignalsHeld();
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t previous_{};
};
