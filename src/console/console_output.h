// Plain console output: the fatal error report and the key prompt, written at
// the display's cursor with no colour or placement of their own.
#pragma once

#include <string_view>

// The screen's start-of-run arrangements (nothing is shown).
void StartTextScreen();
void WritePlainText(std::string_view text);
// Carriage return and line feed.
void WritePlainLineEnd();
// Sends whatever is buffered for standard output or the display.
void FlushConsoleOutput();
// The screen's end-of-run arrangements: the cursor is shown again; the text stays.
void FinishTextScreen();
