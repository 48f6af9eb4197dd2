// SPDX-License-Identifier: MIT
// The signals of a run: the break request does nothing, and however the
// process is ended, stopped or faults, the terminal is put back first.
//
// - SIGINT is ignored for the run (Ctrl+C is a key, never a break).
// - SIGTERM, SIGHUP and SIGQUIT put the terminal back, then end the process
//   as the signal would have (one the process ignored stays ignored).
// - SIGSEGV, SIGABRT, SIGBUS, SIGFPE and SIGILL put the terminal back, then
//   the process dies of the signal; they run on a stack of their own, so that
//   a stack overflow is handled too.
// - SIGTSTP puts the terminal back and stops; SIGCONT sets up the run's
//   terminal again and asks for the whole screen to be drawn again.
// - SIGWINCH asks for the whole screen to be drawn again.
//
// The handlers make only async-signal-safe calls: tcsetattr, write of bytes
// prepared in advance, raise, sigaction, sigprocmask, and atomics.
#pragma once

#include <signal.h>

#include <cstddef>
#include <memory>

// The signals the run handles, and so the actions an installation notes.
inline constexpr std::size_t RunSignalCount = 12;

// The run's handlers, installed while it lives: its construction notes the
// actions it replaces, its end puts every one of them back.
class RunSignals {
 public:
  RunSignals();
  ~RunSignals();
  RunSignals(const RunSignals&) = delete;
  RunSignals& operator=(const RunSignals&) = delete;

 private:
  struct sigaction previousActions_[RunSignalCount] = {};
  bool replaced_[RunSignalCount] = {};
  std::unique_ptr<char[]> faultStack_;
  stack_t previousFaultStack_{};
  bool faultStackInstalled_ = false;
};
