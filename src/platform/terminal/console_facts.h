// SPDX-License-Identifier: MIT
// Whether standard input and standard output are the console, taken once at
// the start of the run.
//
// On Linux the console of a run is its controlling terminal, the terminal the
// user started it from and whose keys the keyboard watch reads (/dev/tty). A
// standard stream is the console when it is that very terminal device; a file,
// a pipe, /dev/null or some other terminal is not. A process without a
// controlling terminal has no console at all.
#pragma once

struct ConsoleFacts {
  bool standardInputIsConsole = false;
  bool standardOutputIsConsole = false;
};

ConsoleFacts TakeConsoleFacts();
