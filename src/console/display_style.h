// How the display is drawn on the terminal at hand, decided once at the start
// from the terminal's name and the colour settings of the environment.
#pragma once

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
  None,        // NO_COLOR: characters and blinking only
  Sixteen,     // SGR 30-37, 90-97 and 40-47
  TrueColour,  // the exact VGA colours, where the terminal says it has 24-bit colour
};

struct DisplayStyle {
  DisplayKind Kind = DisplayKind::PlainLines;
  ColourDepth Colours = ColourDepth::None;
};

// From TERM, COLORTERM and NO_COLOR (each null when unset).
DisplayStyle ChooseDisplayStyle(const char* term, const char* colorTerm, const char* noColor);
