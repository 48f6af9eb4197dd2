// SPDX-License-Identifier: MIT
#include "console/text_screen.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "console/bytes_below_space.h"
#include "platform/base/error_numbers.h"
#include "platform/base/run_stop.h"

namespace {

// The only bytes below 32 that act; every other one is written as a glyph.
constexpr std::array<bool, 256> ControlCodes = [] {
  std::array<bool, 256> acts{};
  for (int c : {7, 9, 10, 11, 12, 13, 28, 29, 30, 31}) acts[static_cast<std::size_t>(c)] = true;
  return acts;
}();

bool IsControlCode(unsigned char c) {
  return ControlCodes[c];
}

void BlankRows(TextScreen& screen, int firstRow, int lastRow) {
  ScreenCell blank{' ', screen.fillAttribute};
  std::fill(&CellAt(screen, firstRow, 1), &CellAt(screen, lastRow, Width) + 1, blank);
}

// The PC clear: the window and the row below it, cursor home.
void BlankWindowAndLastRow(TextScreen& screen) {
  BlankRows(screen, WindowTop, WindowBottom);
  BlankRows(screen, Height, Height);
  screen.cursorRow = WindowTop;
  screen.cursorColumn = 1;
}

static_assert(sizeof(ScreenCell) == 2 && offsetof(ScreenCell, character) == 0,
              "a cell is its character byte, then its attribute byte");

// The cells of a text of ordinary bytes in one attribute. Sixteen at a time
// where the processor has SSE2 (every x86-64 one): a label's cells are then
// two stores rather than a store for each character.
void FillCells(ScreenCell* cell, std::string_view text, unsigned char attribute) {
#if defined(__SSE2__)
  const __m128i attributes = _mm_set1_epi8(static_cast<char>(attribute));
  while (text.size() >= 16) {
    __m128i characters = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data()));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cell), _mm_unpacklo_epi8(characters, attributes));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(cell + 8),
                     _mm_unpackhi_epi8(characters, attributes));
    cell += 16;
    text.remove_prefix(16);
  }
#endif
  // Fewer than sixteen (a number's text, the rest of a label) one at a time,
  // in straight code: each byte was just stored on its own, and a wider load
  // would wait for those stores; a loop would be vectorised into a longer
  // way through than the cells it fills.
  const char* from = text.data();
  auto put = [&](std::size_t i) {
    cell[i] = ScreenCell{static_cast<unsigned char>(from[i]), attribute};
  };
  // clang-format off
  switch (text.size()) {
    case 15: put(14); [[fallthrough]];
    case 14: put(13); [[fallthrough]];
    case 13: put(12); [[fallthrough]];
    case 12: put(11); [[fallthrough]];
    case 11: put(10); [[fallthrough]];
    case 10: put(9); [[fallthrough]];
    case 9: put(8); [[fallthrough]];
    case 8: put(7); [[fallthrough]];
    case 7: put(6); [[fallthrough]];
    case 6: put(5); [[fallthrough]];
    case 5: put(4); [[fallthrough]];
    case 4: put(3); [[fallthrough]];
    case 3: put(2); [[fallthrough]];
    case 2: put(1); [[fallthrough]];
    case 1: put(0); [[fallthrough]];
    default: break;
  }
  // clang-format on
}

void WriteOrdinary(TextScreen& screen, unsigned char c) {
  if (screen.cursorColumn > Width) LineEnd(screen);
  CellAt(screen, screen.cursorRow, screen.cursorColumn) = ScreenCell{c, screen.textAttribute};
  ++screen.cursorColumn;
}

bool InWindow(int row) {
  return row >= WindowTop && row <= WindowBottom;
}

void ActOnControlCode(TextScreen& screen, unsigned char c) {
  int& row = screen.cursorRow;
  int& column = screen.cursorColumn;
  switch (c) {
    case 7:
      ++screen.bellsRung;
      break;
    case 9:
      do WriteOrdinary(screen, ' ');
      while ((screen.cursorColumn - 1) % 8 != 0);
      break;
    case 10:
    case 13:
      LineEnd(screen);
      break;
    case 11:
      row = WindowTop;
      column = 1;
      break;
    case 12:
      BlankWindowAndLastRow(screen);
      break;
    case 28:
      if (column < Width) {
        ++column;
      } else if (InWindow(row) && row < WindowBottom) {
        ++row;
        column = 1;
      }
      break;
    case 29:
      if (column > 1) {
        column = std::min(column, Width + 1) - 1;
      } else if (InWindow(row) && row > WindowTop) {
        --row;
        column = Width;
      }
      break;
    case 30:
      if (InWindow(row) && row > WindowTop) --row;
      break;
    case 31:
      if (InWindow(row) && row < WindowBottom) ++row;
      break;
    default:
      break;
  }
}

// Line feed of plain output: one row down, the window scrolling at its foot;
// the column stays.
void PlainLineFeed(TextScreen& screen) {
  if (screen.cursorRow == Height) screen.cursorRow = WindowBottom;
  if (screen.cursorRow == WindowBottom) {
    ScrollWindow(screen);
  } else {
    ++screen.cursorRow;
  }
}

}  // namespace

ScreenCell& CellAt(TextScreen& screen, int row, int column) {
  return screen
      .cells[static_cast<std::size_t>(row - 1) * Width + static_cast<std::size_t>(column - 1)];
}

const ScreenCell& CellAt(const TextScreen& screen, int row, int column) {
  return screen
      .cells[static_cast<std::size_t>(row - 1) * Width + static_cast<std::size_t>(column - 1)];
}

unsigned char AttributeFor(int foreground, int background) {
  return static_cast<unsigned char>((background % 8) * 16 + (foreground % 16) +
                                    (foreground >= 16 ? 128 : 0));
}

bool CursorPositionValid(int row, int column) {
  bool rowOk = InWindow(row) || row == Height;
  bool columnOk = column >= 1 && column <= Width;
  return rowOk && columnOk;
}

bool ForegroundValid(int colour) {
  return colour >= 0 && colour <= 31;
}

void LineEnd(TextScreen& screen) {
  screen.cursorColumn = 1;
  if (screen.cursorRow == Height) screen.cursorRow = WindowBottom;
  if (screen.cursorRow == WindowBottom) {
    ScrollWindow(screen);
  } else {
    ++screen.cursorRow;
  }
}

void ScrollWindow(TextScreen& screen) {
  if (WindowBottom > WindowTop) {
    std::copy(&CellAt(screen, WindowTop + 1, 1), &CellAt(screen, WindowBottom, Width) + 1,
              &CellAt(screen, WindowTop, 1));
  }
  BlankRows(screen, WindowBottom, WindowBottom);
}

void ClearScreen(TextScreen& screen) {
  screen.touched = true;
  BlankWindowAndLastRow(screen);
}

void SetCursor(TextScreen& screen, int row, int column, CallSite from) {
  if (!CursorPositionValid(row, column)) RaiseFatalError(IllegalFunctionCall, from);
  screen.touched = true;
  screen.cursorRow = row;
  screen.cursorColumn = column;
}

void SetForeground(TextScreen& screen, int colour, CallSite from) {
  if (!ForegroundValid(colour)) RaiseFatalError(IllegalFunctionCall, from);
  screen.foreground = colour;
  screen.textAttribute = AttributeFor(screen.foreground, screen.background);
  screen.fillAttribute = screen.textAttribute;
}

namespace {

// The byte-by-byte rules of PrintText, for a text that holds a control byte
// or does not fit into the rest of the row. Kept out of line: the counters'
// texts never come here, and their step need not save what this one uses.
[[gnu::noinline]] void PrintTextByteByByte(TextScreen& screen, std::string_view text) {
  const auto* next = reinterpret_cast<const unsigned char*>(text.data());
  const unsigned char* end = next + text.size();
  while (next < end) {
    if (IsControlCode(*next)) {
      ActOnControlCode(screen, *next++);
      continue;
    }
    // A run of ordinary bytes goes into the row in one step, up to its end.
    if (screen.cursorColumn > Width) LineEnd(screen);
    const unsigned char* stop =
        next + std::min<std::ptrdiff_t>(end - next, Width - screen.cursorColumn + 1);
    const unsigned char* runEnd = next;
    while (runEnd < stop && !ControlCodes[*runEnd]) ++runEnd;
    ScreenCell* cell = &CellAt(screen, screen.cursorRow, screen.cursorColumn);
    const unsigned char attribute = screen.textAttribute;
    for (const unsigned char* c = next; c < runEnd; ++c, ++cell) *cell = ScreenCell{*c, attribute};
    screen.cursorColumn += static_cast<int>(runEnd - next);
    next = runEnd;
  }
}

// PrintText, told whether the text is known to hold no control byte.
inline void PrintTextKnowing(TextScreen& screen, std::string_view text, bool plain) {
  screen.touched = true;
  if (text.empty()) return;
  // The fit rule: a text that does not fit into the rest of the row starts on
  // the next one, unless it starts at column 1 anyway; it is never cut.
  std::size_t free =
      screen.cursorColumn > Width ? 0 : static_cast<std::size_t>(Width - screen.cursorColumn + 1);
  if (text.size() > free && screen.cursorColumn != 1) LineEnd(screen);

  // A text with no control byte that fits into the rest of the row, as every
  // counter's does, goes into the row in one step.
  if (screen.cursorColumn + text.size() <= Width + 1 && (plain || !HoldsByteBelowSpace(text))) {
    FillCells(&CellAt(screen, screen.cursorRow, screen.cursorColumn), text, screen.textAttribute);
    screen.cursorColumn += static_cast<int>(text.size());
    return;
  }
  PrintTextByteByByte(screen, text);
}

}  // namespace

void PrintText(TextScreen& screen, std::string_view text) {
  PrintTextKnowing(screen, text, false);
}

void PrintPlainText(TextScreen& screen, std::string_view text) {
  PrintTextKnowing(screen, text, true);
}

void WritePlainText(TextScreen& screen, std::string_view text) {
  screen.touched = true;
  for (char byte : text) {
    auto c = static_cast<unsigned char>(byte);
    switch (c) {
      case 7:
        ++screen.bellsRung;
        break;
      case 8:
        if (screen.cursorColumn > 1)
          screen.cursorColumn = std::min(screen.cursorColumn, Width + 1) - 1;
        break;
      case 10:
        PlainLineFeed(screen);
        break;
      case 13:
        screen.cursorColumn = 1;
        break;
      default:
        if (screen.cursorColumn > Width) {
          screen.cursorColumn = 1;
          PlainLineFeed(screen);
        }
        CellAt(screen, screen.cursorRow, screen.cursorColumn).character = c;
        ++screen.cursorColumn;
        break;
    }
  }
}
