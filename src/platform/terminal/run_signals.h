// SPDX-License-Identifier: MIT
// The signals of a run: the break request does nothing, and however the
// process is ended, stopped or faults, the terminal is put back first.
//
// - SIGINT is ignored for the run (Ctrl+C is a key, never a break).
// - Every other signal whose default action ends the process (all but
//   SIGKILL: SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGXCPU, the
//   real-time signals and the rest) puts the terminal back, then ends the
//   process as the signal would have. One the process was started with
//   ignored, or that the run ignores for a while of its own (SIGPIPE while
//   the console writes, SIGXFSZ), stays ignored.
// - Of those, the ones a fault raises (SIGSEGV, SIGABRT, SIGBUS, SIGFPE,
//   SIGILL, SIGTRAP, SIGSYS) run on a stack of their own, so that a stack
//   overflow is handled too.
// - SIGTSTP, SIGTTIN and SIGTTOU put the terminal back and stop; SIGCONT
//   sets up the run's terminal again and asks for the whole screen to be
//   drawn again. SIGSTOP cannot be caught.
// - SIGWINCH asks for the whole screen to be drawn again.
// - SIGIO is the keyboard watch's while it runs.
//
// The handlers make only async-signal-safe calls: tcsetattr, write of bytes
// prepared in advance, raise, sigaction, sigprocmask, and atomics.
#pragma once

#include <signal.h>

#include <memory>

// The run's handlers, installed while it lives: its construction notes the
// actions it replaces, its end puts every one of them back.
class RunSignals {
 public:
  RunSignals();
  ~RunSignals();
  RunSignals(const RunSignals&) = delete;
  RunSignals& operator=(const RunSignals&) = delete;

 private:
  // By signal number: the action replaced, and whether it was.
  struct sigaction previousActions_[NSIG] = {};
  bool replaced_[NSIG] = {};
  std::unique_ptr<char[]> faultStack_;
  stack_t previousFaultStack_{};
  bool faultStackInstalled_ = false;
};
