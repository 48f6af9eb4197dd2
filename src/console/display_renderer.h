// SPDX-License-Identifier: MIT
// Drawing the text screen model on a terminal: the renderer remembers what the
// terminal shows and produces the bytes that bring it to the model, only what
// changed, for the caller to send in one write. It never writes itself.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/display_style.h"
#include "console/text_screen.h"

struct DisplayRenderer {
  DisplayStyle style;
  // The terminal's size: cells beyond it are not drawn, so a small terminal
  // shows what fits and never wraps or scrolls.
  int terminalRows = Height;
  int terminalColumns = Width;

  // What the terminal shows of the grid, valid once a full frame was drawn.
  std::array<ScreenCell, Width * Height> shown{};
  bool shownValid = false;
  // The run's terminal setup (cursor hidden, line wrap off) has been sent.
  bool started = false;
  // Where the terminal's own cursor stands; 0 when not known.
  int terminalRow = 0;
  int terminalColumn = 0;
  // The SGR key in effect on the terminal; -1 when not known.
  int currentSgr = -1;
  std::uint32_t bellsRung = 0;

  // Plain lines: the row the terminal's current line stands for, and the
  // column its next character would take (1 while the line is empty).
  int plainRow = 1;
  int plainColumn = 1;
};

// The next frame redraws every cell, e.g. after the terminal was resized.
void InvalidateDisplay(DisplayRenderer& renderer);
// Appends the bytes of one frame: everything that differs from what the
// terminal shows (everything, after InvalidateDisplay).
void RenderFrame(DisplayRenderer& renderer, const TextScreen& screen, std::string& out);
// Appends the end-of-run bytes: colours back to the terminal's own, line wrap
// on, the cursor at the model's cursor and shown. Nothing when nothing was drawn.
void RenderEnd(DisplayRenderer& renderer, const TextScreen& screen, std::string& out);
// The terminal position the model's cursor is shown at (row full shows in the
// last column; a small terminal clamps to its edge).
int ShownCursorRow(const DisplayRenderer& renderer, const TextScreen& screen);
int ShownCursorColumn(const DisplayRenderer& renderer, const TextScreen& screen);
