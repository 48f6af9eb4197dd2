// The program's one text screen and the print operations that the layouts
// use. The cursor and colour operations always act on the display's model;
// the prints go into the model when standard output is the console, and to
// standard output otherwise. Every change is drawn at the display's frame rate.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/redirected_output.h"
#include "console/text_screen.h"
#include "platform/call_site.h"

// What the display shows (drawn on the controlling terminal, if any).
extern TextScreen ConsoleScreen;
// Standard output's bytes not yet sent, when it is not the console.
extern RedirectedOutput RedirectedStandardOutput;

void ClearScreen();
// An invalid position ends the run with fatal error 5, reported as from `from`.
void SetCursor(std::int16_t row, std::int16_t column, CallSite from = CallSite::Here());
// An invalid colour ends the run with fatal error 5, reported as from `from`.
void SetForeground(std::int16_t colour, CallSite from = CallSite::Here());
void PrintText(std::string_view text);
void PrintTextLine(std::string_view text);
void PrintIntegerLine(std::int64_t number);
// Sends standard output's pending bytes.
void SendRedirectedOutput();
