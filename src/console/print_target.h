// SPDX-License-Identifier: MIT
// Where the screen's prints go: into the text screen model when standard
// output is the console, to standard output otherwise. The choice is made
// once, when the console starts, and lives behind this one type.
#pragma once

#include <memory>
#include <string_view>

#include "console/display.h"
#include "console/text_screen.h"

class PrintTarget {
 public:
  virtual ~PrintTarget() = default;
  // The fit rule, then the text.
  virtual void PrintText(std::string_view text) = 0;
  // As PrintText, for a text that holds no byte below 32.
  virtual void PrintPlainText(std::string_view text) = 0;
  virtual void LineEnd() = 0;
  // A counter: `line` is a label (its first `labelLength` bytes), a number's
  // text and a blank, none of them a control byte. PrintPlainText of the
  // label, PrintPlainText of the rest, then LineEnd; where both fit into the
  // row, the two prints are one.
  virtual void PrintCounterLine(std::string_view line, std::size_t labelLength) = 0;
  // Plain console output: the fatal error report and the key prompt.
  virtual void WritePlainText(std::string_view text) = 0;
  // Sends whatever is held back for standard output.
  virtual void Send() = 0;
  // The errno of the first write to standard output that failed, or 0. The
  // prints go on as if it had not: nothing of the run depends on them.
  virtual int OutputError() const = 0;
};

// The forms that PrintTextLine and PrintIntegerLine (print_lines.h) build on.
inline void PrintText(PrintTarget& target, std::string_view text) {
  target.PrintText(text);
}
inline void PrintPlainText(PrintTarget& target, std::string_view text) {
  target.PrintPlainText(text);
}
inline void LineEnd(PrintTarget& target) {
  target.LineEnd();
}

// Into `screen`, drawn by `display` at its frame rate: a frame falls due only
// at the line end that finishes each output of the layouts, so that what it
// shows is a whole counter, never a cursor placed for a text not yet printed.
std::unique_ptr<PrintTarget> MakeScreenPrints(TextScreen& screen, Display& display);
// To standard output, in blocks, with the screen's line ends and fit rule.
std::unique_ptr<PrintTarget> MakeRedirectedPrints();
