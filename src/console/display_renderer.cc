// SPDX-License-Identifier: MIT
#include "console/display_renderer.h"

#include <algorithm>
#include <array>

#include "platform/base/code_page_437.h"

namespace {

// The standard VGA text palette, by PC colour number.
constexpr std::array<std::array<int, 3>, 16> VgaRgb = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// A VGA level (0x00, 0x55, 0xAA, 0xFF) as the nearest level of the 256-colour
// cube (0x00, 0x5F, 0x87, 0xAF, 0xD7, 0xFF): 0, 1, 3 and 5.
constexpr std::array<int, 4> CubeLevelOfVga = {0, 1, 3, 5};

// The cube colour nearest the VGA colour: 16 + 36 red + 6 green + blue.
int CubeColour(int pc) {
  int index = 16;
  int weight = 36;
  for (int part : VgaRgb[static_cast<std::size_t>(pc)]) {
    index += weight * CubeLevelOfVga[static_cast<std::size_t>(part / 0x55)];
    weight /= 6;
  }
  return index;
}

// The PC numbers its colours blue-green-red from bit 0, ANSI red-green-blue.
int AnsiColour(int pc) {
  return ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2);
}

void AppendNumber(std::string& out, int n) {
  char digits[12];
  int length = 0;
  do {
    digits[length++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (length > 0) out += digits[--length];
}

void AppendCursorMove(std::string& out, int row, int column) {
  out += "\x1b[";
  AppendNumber(out, row);
  out += ';';
  AppendNumber(out, column);
  out += 'H';
}

void AppendRgb(std::string& out, int pc) {
  for (int part : VgaRgb[static_cast<std::size_t>(pc)]) {
    out += ';';
    AppendNumber(out, part);
  }
}

// What the terminal needs to know of an attribute: without colour only the
// blink bit tells two attributes apart.
int SgrKey(ColourDepth depth, unsigned char attribute) {
  return depth == ColourDepth::None ? (attribute & 0x80) : attribute;
}

void AppendSgr(std::string& out, ColourDepth depth, unsigned char attribute) {
  int foreground = attribute & 0x0F;
  int background = (attribute >> 4) & 0x07;
  out += "\x1b[0";
  if ((attribute & 0x80) != 0) out += ";5";
  if (depth == ColourDepth::Sixteen) {
    out += ';';
    AppendNumber(out, (foreground < 8 ? 30 : 90) + AnsiColour(foreground & 7));
    out += ';';
    AppendNumber(out, 40 + AnsiColour(background));
  } else if (depth == ColourDepth::Cube256) {
    out += ";38;5;";
    AppendNumber(out, CubeColour(foreground));
    out += ";48;5;";
    AppendNumber(out, CubeColour(background));
  } else if (depth == ColourDepth::TrueColour) {
    out += ";38;2";
    AppendRgb(out, foreground);
    out += ";48;2";
    AppendRgb(out, background);
  }
  out += 'm';
}

bool SameCell(ScreenCell a, ScreenCell b) {
  return a.character == b.character && a.attribute == b.attribute;
}

bool IsBlank(unsigned char c) {
  return c == ' ' || c == 0;
}

// The last column of the row that is not blank; 0 for a blank row.
int RowEnd(const ScreenCell* row) {
  for (int column = Width; column >= 1; --column) {
    if (!IsBlank(row[column - 1].character)) return column;
  }
  return 0;
}

bool SameCharacters(const ScreenCell* a, const ScreenCell* b, int columns) {
  for (int k = 0; k < columns; ++k) {
    if (a[k].character != b[k].character) return false;
  }
  return true;
}

void RingBells(DisplayRenderer& renderer, const TextScreen& screen, std::string& out) {
  // However many bells were rung since the last frame, the terminal rings once.
  if (screen.bellsRung != renderer.bellsRung) out += '\a';
  renderer.bellsRung = screen.bellsRung;
}

// The run's terminal setup once, and a full frame's clearing of the screen
// when what the terminal shows is not known. True for a full frame.
bool StartPositionedFrame(DisplayRenderer& r, std::string& out) {
  if (!r.started) {
    out += "\x1b[?25l\x1b[?7l";  // cursor hidden; no wrap, so the last column never scrolls
    r.started = true;
  }
  if (r.shownValid) return false;
  // A larger terminal shows the grid at its top left and nothing else.
  out += "\x1b[0m\x1b[H\x1b[2J";
  r.currentSgr = -1;
  r.terminalRow = 1;
  r.terminalColumn = 1;
  return true;
}

// A short gap of unchanged cells before `column`, on the terminal's row and
// in its current colours, is cheaper to write again than to jump over.
bool CanBridgeTo(const DisplayRenderer& r, const ScreenCell* model, int row, int column,
                 ColourDepth depth) {
  if (r.terminalRow != row || r.terminalColumn <= 0 || r.terminalColumn >= column ||
      column - r.terminalColumn > 4) {
    return false;
  }
  for (int k = r.terminalColumn; k < column; ++k) {
    if (SgrKey(depth, model[k - 1].attribute) != r.currentSgr) return false;
  }
  return true;
}

// Brings the terminal's cursor to `row`, `column`; `model` is the row's cells.
void MoveTerminalCursor(DisplayRenderer& r, const ScreenCell* model, int row, int column,
                        ColourDepth depth, std::string& out) {
  if (r.terminalRow == row && r.terminalColumn == column) return;
  if (!CanBridgeTo(r, model, row, column, depth)) {
    AppendCursorMove(out, row, column);
    return;
  }
  for (int k = r.terminalColumn; k < column; ++k) AppendGlyph(out, model[k - 1].character);
}

// Writes `cell` where the terminal's cursor stands, in its colours.
void WriteCell(DisplayRenderer& r, ScreenCell cell, int row, int column, ColourDepth depth,
               std::string& out) {
  int key = SgrKey(depth, cell.attribute);
  if (key != r.currentSgr) {
    AppendSgr(out, depth, cell.attribute);
    r.currentSgr = key;
  }
  AppendGlyph(out, cell.character);
  r.terminalRow = row;
  // In the terminal's last column the cursor stays put: position unknown.
  r.terminalColumn = column == r.terminalColumns ? 0 : column + 1;
}

void RenderPositioned(DisplayRenderer& r, const TextScreen& screen, std::string& out) {
  bool full = StartPositionedFrame(r, out);
  RingBells(r, screen, out);
  int rows = std::min(Height, r.terminalRows);
  int columns = std::min(Width, r.terminalColumns);
  ColourDepth depth = r.style.colours;
  for (int row = 1; row <= rows; ++row) {
    const ScreenCell* model = &CellAt(screen, row, 1);
    ScreenCell* shown = &r.shown[static_cast<std::size_t>(row - 1) * Width];
    for (int column = 1; column <= columns; ++column) {
      ScreenCell cell = model[column - 1];
      if (!full && SameCell(cell, shown[column - 1])) continue;
      MoveTerminalCursor(r, model, row, column, depth, out);
      WriteCell(r, cell, row, column, depth, out);
      shown[column - 1] = cell;
    }
  }
  r.shownValid = true;
}

// Ends the terminal's current line when it holds text.
void ClosePlainLine(DisplayRenderer& r, std::string& out) {
  if (r.plainColumn > 1) {
    out += "\r\n";
    ++r.plainRow;
    r.plainColumn = 1;
  }
}

// A terminal that cannot place its cursor gets the screen as a transcript:
// rows that changed are written as lines of text, top to bottom, blank rows as
// empty lines; text added at the end of the last line is appended to it. A row
// above the transcript's end that changes is written again below it.
void RenderPlainLines(DisplayRenderer& r, const TextScreen& screen, std::string& out) {
  RingBells(r, screen, out);
  int first = 0;
  for (int row = 1; row <= Height && first == 0; ++row) {
    const ScreenCell* shown = &r.shown[static_cast<std::size_t>(row - 1) * Width];
    if (!SameCharacters(&CellAt(screen, row, 1), shown, Width)) first = row;
  }
  if (first == 0) return;
  int last = 0;
  for (int row = Height; row >= 1 && last == 0; --row) {
    if (RowEnd(&CellAt(screen, row, 1)) > 0) last = row;
  }
  if (last >= first) {
    int from = first;
    int startColumn = 1;
    const ScreenCell* openRow = &r.shown[static_cast<std::size_t>(r.plainRow - 1) * Width];
    if (first == r.plainRow &&
        SameCharacters(&CellAt(screen, first, 1), openRow, r.plainColumn - 1)) {
      startColumn = r.plainColumn;  // go on with the line the terminal stands on
    } else if (first > r.plainRow) {
      ClosePlainLine(r, out);
      from = r.plainRow;  // the rows in between are unchanged, and blank
    } else {
      ClosePlainLine(r, out);
    }
    for (int row = from; row <= last; ++row) {
      const ScreenCell* cells = &CellAt(screen, row, 1);
      int end = RowEnd(cells);
      for (int column = startColumn; column <= end; ++column)
        AppendGlyph(out, cells[column - 1].character);
      bool lineOpen = row == last && screen.cursorRow == row && screen.cursorColumn > 1;
      if (lineOpen) {
        r.plainRow = row;
        r.plainColumn = std::max(end, startColumn - 1) + 1;
      } else {
        out += "\r\n";
        r.plainRow = row + 1;
        r.plainColumn = 1;
      }
      startColumn = 1;
    }
  }
  r.shown = screen.cells;
  r.shownValid = true;
}

}  // namespace

void InvalidateDisplay(DisplayRenderer& renderer) {
  // A transcript is never redrawn: what it holds stays written.
  if (renderer.style.kind == DisplayKind::Positioned) renderer.shownValid = false;
}

void RenderFrame(DisplayRenderer& renderer, const TextScreen& screen, std::string& out) {
  if (renderer.style.kind == DisplayKind::Positioned) {
    RenderPositioned(renderer, screen, out);
  } else {
    if (!renderer.shownValid) {
      // The transcript starts from an empty screen; nothing is ever redrawn.
      for (ScreenCell& cell : renderer.shown) cell = ScreenCell{};
      renderer.shownValid = true;
    }
    RenderPlainLines(renderer, screen, out);
  }
}

int ShownCursorRow(const DisplayRenderer& renderer, const TextScreen& screen) {
  return std::max(1, std::min(screen.cursorRow, renderer.terminalRows));
}

int ShownCursorColumn(const DisplayRenderer& renderer, const TextScreen& screen) {
  return std::max(1, std::min({screen.cursorColumn, Width, renderer.terminalColumns}));
}

void RenderEnd(DisplayRenderer& renderer, const TextScreen& screen, std::string& out) {
  if (renderer.style.kind == DisplayKind::PlainLines) {
    ClosePlainLine(renderer, out);  // the shell's prompt then starts a line of its own
    return;
  }
  if (!renderer.started) return;
  out += "\x1b[0m\x1b[?7h";
  AppendCursorMove(out, ShownCursorRow(renderer, screen), ShownCursorColumn(renderer, screen));
  out += "\x1b[?25h";
  renderer.started = false;
}
