// Plain console output: the fatal error report and the key prompt, written at
// the display's cursor with no colour or placement of their own; and the
// screen's arrangements at the start and end of the run.
//
// When standard output is the console the text goes into the screen at its
// cursor: carriage return to column 1, line feed one row down, and each
// character keeps the attribute its cell already has, as the PC's own console
// output does (after a layout that is the blank row's attribute). Otherwise
// the bytes go to standard output exactly as given. Either way they are sent
// at once.
#pragma once

#include <string_view>

// The screen's start-of-run arrangements (nothing is shown).
void StartTextScreen();
void WritePlainText(std::string_view text);
// Carriage return and line feed.
void WritePlainLineEnd();
// Sends whatever is buffered for standard output or the display.
void FlushConsoleOutput();
// For every pass of a key wait: draws what changed, the whole grid after a
// redraw request, and sends standard output's pending bytes.
void RefreshDisplay();
// The screen's end-of-run arrangements: the last frame is drawn and the cursor
// shown again at the screen's cursor; the text stays. Harmless when repeated.
void FinishTextScreen();
