// Standard output sent to /dev/null for a while: a companion program that
// reuses the compiler's reader keeps the reader's one-line failure report,
// meant for the compiler's screen, out of its own output.
#pragma once

// While it lives, whatever is written to descriptor 1 goes to /dev/null; its
// end puts the earlier standard output back (or leaves it closed again).
class QuietStandardOutput {
 public:
  QuietStandardOutput();
  ~QuietStandardOutput();
  QuietStandardOutput(const QuietStandardOutput&) = delete;
  QuietStandardOutput& operator=(const QuietStandardOutput&) = delete;

 private:
  int saved_ = -1;  // a copy of the earlier standard output; -1 when it was closed
};
