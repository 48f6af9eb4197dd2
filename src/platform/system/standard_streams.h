// SPDX-License-Identifier: MIT
// Standard input and output as the screen uses them when they are not the
// console: bytes written to standard output, one byte taken from standard input;
// and the three standard descriptors made sure of at the start.
#pragma once

#include <signal.h>

#include <string_view>

// Opens /dev/null on each of descriptors 0, 1 and 2 that is not open, the
// first thing a program does, so that no file of the run takes a standard
// stream's number and gets the bytes meant for the stream. Input is opened for
// writing and output for reading, so that a stream the caller closed still
// fails with EBADF, the true cause, when it is used. False when one could not
// be opened.
[[nodiscard]] bool FillMissingStandardStreams();

// Sends all of the bytes to standard output. Answers 0, or the errno of the
// failed write, which the caller notes and otherwise ignores.
int WriteStandardOutput(std::string_view bytes);
// Sends all of the bytes to standard error; a failure there has nowhere left
// to be told.
void WriteStandardError(std::string_view bytes);

enum class InputByte { Nothing, Byte, End };
// Takes one byte from standard input if one is ready, without waiting. End
// when the input is at its end (or cannot be read at all).
InputByte TakeStandardInputByte(unsigned char& byte);

// While it lives, a write to a pipe whose reader has gone fails quietly
// instead of ending the process with SIGPIPE; its end puts the old action back.
class BrokenPipeIgnored {
 public:
  BrokenPipeIgnored();
  ~BrokenPipeIgnored();
  BrokenPipeIgnored(const BrokenPipeIgnored&) = delete;
  BrokenPipeIgnored& operator=(const BrokenPipeIgnored&) = delete;

 private:
  struct sigaction previous_ {};
  bool ignored_ = false;
};

// While it lives, standard error goes nowhere: for a library that writes its
// own lines there (raw names and its words), whose failure the program tells
// in one line of its own. Its end puts standard error back.
class StandardErrorSilenced {
 public:
  StandardErrorSilenced();
  ~StandardErrorSilenced();
  StandardErrorSilenced(const StandardErrorSilenced&) = delete;
  StandardErrorSilenced& operator=(const StandardErrorSilenced&) = delete;

 private:
  int saved_ = -1;  // standard error as it was, or -1 when it could not be kept
};
