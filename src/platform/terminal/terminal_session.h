// SPDX-License-Identifier: MIT
// The terminal arrangements of a run: raw input, the break keys made
// ordinary, the keyboard watch, and the signal handlers that put the terminal
// back however the process ends.
#pragma once

#include "platform/terminal/run_signals.h"

// Made before the first step of the run (nothing is shown) and undone, all of
// it, when it goes.
class TerminalSession {
 public:
  TerminalSession();
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

 private:
  // Built after the key wait's wake-up, which its handlers signal, and before
  // the modes change: from then on any way out of the process puts them back.
  struct KeyActivity {
    KeyActivity();
    ~KeyActivity();
  } activity_;
  RunSignals signals_;
};
