// SPDX-License-Identifier: MIT
// The screen's print operations when standard output is not the console: the
// bytes go to standard output instead of the grid, with line ends as carriage
// return and line feed, no colour, no control-code action and no wrap, but the
// fit rule kept through a column counter.
//
// The bytes collect in Pending; whoever owns the stream sends them.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/output_block.h"

struct RedirectedOutput {
  OutputBlock pending;  // bytes not yet sent to standard output
  int column = 1;       // where the next byte would stand on a screen
};

// Carriage return and line feed; the column counter back to 1.
void LineEnd(RedirectedOutput& out);
// The fit rule on the column counter, then every byte unchanged except that a
// line feed or a carriage return goes out as carriage return and line feed.
void PrintText(RedirectedOutput& out, std::string_view text);
// As PrintText, for a text that holds no byte below 32 (a number's text), so
// that nothing looks for one.
void PrintPlainText(RedirectedOutput& out, std::string_view text);
// PrintPlainText of a text that fits into the rest of the row, so that the
// fit rule has nothing to do, then LineEnd: a counter's line and its line end
// in one append.
inline void PrintFittingLine(RedirectedOutput& out, std::string_view text) {
  out.pending.AppendShortLine(text, "\r\n");
  out.column = 1;
}
// Plain console output: every byte exactly as given (the line ends are already
// carriage return and line feed); the column counter follows.
void WritePlainText(RedirectedOutput& out, std::string_view text);
