// SPDX-License-Identifier: MIT
// How the display is drawn on the terminal at hand, decided once at the start
// from what the terminal database says of the terminal and the colour settings
// of the environment.
#pragma once

#include "platform/terminal/terminal_capabilities.h"

enum class DisplayKind {
  // ECMA-48 terminals: absolute cursor moves, SGR colours, the cursor hidden.
  Positioned,
  // A dumb or unknown terminal gets no escape sequence at all: the screen is
  // written as a transcript of plain lines, top to bottom, at the points where
  // it is drawn at once (the title block and the heading are complete, the run
  // waits for a key, reports a failure or ends), never at the frame rate.
  PlainLines,
};

enum class ColourDepth {
  None,     // NO_COLOR: characters and blinking only
  Sixteen,  // SGR 30-37, 90-97 and 40-47: the terminal's own 16 palette colours
  // SGR 38;5 and 48;5 with colours of the 6x6x6 cube (16-231), whose values
  // xterm and the terminals that follow it fix by formula. The 16 palette
  // colours are the user's to change, and some palettes make light blue dark.
  Cube256,
  TrueColour,  // the exact VGA colours, where the terminal says it has 24-bit colour
};

struct DisplayStyle {
  DisplayKind kind = DisplayKind::PlainLines;
  ColourDepth colours = ColourDepth::None;
};

// From TERM, what the terminal database says of it, COLORTERM and NO_COLOR
// (each null when unset). The screen is positioned where the entry places the
// cursor the ECMA-48 way; TERM unset, empty or "dumb", a name the database does
// not know and any other cursor placement get plain lines.
DisplayStyle ChooseDisplayStyle(const char* term, const TerminalCapabilities& terminal,
                                const char* colorTerm, const char* noColor);
