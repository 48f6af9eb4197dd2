// SPDX-License-Identifier: MIT
// The text screen as a plain model: 80 by 25 cells of character and attribute,
// the cursor, the colours and the scrolling text window of rows 1 to 24, with
// the rules of the PC colour text display applied to it. Nothing here touches
// a terminal; the display renderer draws the model.
//
// Rows and columns count from 1. A cursor column of Width + 1 means the row is
// full: the next character written first performs a line end.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/base/call_site.h"

inline constexpr int Width = 80;
inline constexpr int Height = 25;
// The rows that scroll; row Height lies outside the window.
inline constexpr int WindowTop = 1;
inline constexpr int WindowBottom = Height - 1;

struct ScreenCell {
  unsigned char character = ' ';
  unsigned char attribute = 0x07;  // bits 0-3 foreground, 4-6 background, 7 blink
};

struct TextScreen {
  std::array<ScreenCell, Width * Height> cells{};
  int cursorRow = 1;                   // 1 to Height
  int cursorColumn = 1;                // 1 to Width + 1
  int foreground = 7;                  // 0 to 31; 16 and up blink
  int background = 0;                  // 0 to 15; never changed by this program
  unsigned char textAttribute = 0x07;  // for every character written
  unsigned char fillAttribute = 0x07;  // for cells blanked by clearing and scrolling
  // Bells sounded so far; the display rings the ones it has not rung yet.
  std::uint32_t bellsRung = 0;
  // Set by the first clear, cursor placement or print: from then on the
  // display shows the model, with its own cursor hidden.
  bool touched = false;
};

ScreenCell& CellAt(TextScreen& screen, int row, int column);
const ScreenCell& CellAt(const TextScreen& screen, int row, int column);

// The attribute byte for a foreground colour (0-31) on a background colour.
unsigned char AttributeFor(int foreground, int background);
bool CursorPositionValid(int row, int column);
bool ForegroundValid(int colour);

// Column 1; from row Height back to WindowBottom; at WindowBottom the window
// scrolls, else the cursor goes one row down.
void LineEnd(TextScreen& screen);
// Rows WindowTop+1..WindowBottom move up one row; row WindowBottom is blanked
// in FillAttribute; rows outside the window stay.
void ScrollWindow(TextScreen& screen);

// Every cell blank in FillAttribute, cursor to row 1, column 1.
void ClearScreen(TextScreen& screen);
// Moves the cursor; an invalid position is fatal error 5 (thrown as
// FatalError) and moves nothing.
void SetCursor(TextScreen& screen, int row, int column, CallSite from = CallSite::Here());
// Selects the foreground colour and recomputes both attributes; an invalid
// colour is fatal error 5 and changes nothing.
void SetForeground(TextScreen& screen, int colour, CallSite from = CallSite::Here());
// Writes the text at the cursor: the fit rule, then each byte, the ten control
// codes acting and every other byte stored as a glyph, wrapping at the edge.
// PrintTextLine (print_lines.h) builds on it and LineEnd.
void PrintText(TextScreen& screen, std::string_view text);
// As PrintText, for a text that holds no byte below 32 (a number's text), so
// that nothing looks for one.
void PrintPlainText(TextScreen& screen, std::string_view text);

// Plain console output at the cursor, as the PC's teletype writes it: no fit
// rule, carriage return to column 1, line feed one row down (scrolling at the
// window's foot), bell rings, every other byte stored in the cell keeping the
// attribute that cell already has.
void WritePlainText(TextScreen& screen, std::string_view text);
