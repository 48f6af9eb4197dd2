// SPDX-License-Identifier: MIT
// The text screen's rules on the model alone: the fit rule, wrapping, line
// ends and scrolling, the control codes, clearing, cursor placement, colours.
#include "console/text_screen.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "console/print_lines.h"
#include "support/run_end.h"

namespace {

// The characters of a row from `column`, `length` of them.
std::string RowText(const TextScreen& screen, int row, int column, int length) {
  // Columns count from 1, so column 1 with length 80 reads a whole row. The caller keeps column +
  // length at 81 or below, as nothing here stops at the row's end.
  std::string text;
  for (int c = column; c < column + length; ++c) {
    text += static_cast<char>(CellAt(screen, row, c).character);
  }
  return text;
}

// A screen with every cell marked, so that untouched cells can be told apart.
TextScreen MarkedScreen() {
  TextScreen screen;
  // The dot shows where writing stopped: an expected "a." says that the cell after the a was left
  // alone, while a blank there would mean it was overwritten. A dot inside a printed text could
  // only be told from the mark by its attribute.
  for (ScreenCell& cell : screen.cells) cell = ScreenCell{'.', 0x07};
  return screen;
}

// A run of cells to find after printing, with row and column counted from 1. The text often ends
// in a dot, to prove that the cell behind the printed part is still untouched.
struct Expected {
  int row;
  int column;
  std::string text;
};

struct PrintCase {
  // Also becomes the test's name, so two cases must still differ once everything but letters and
  // digits has turned into underscores.
  const char* what;
  int row;
  int column;
  std::string text;
  bool withLineEnd;
  int cursorRow;
  // May be 81, one past the last column: the row is full and the line end is still owed, to be
  // taken by whatever is printed next.
  int cursorColumn;
  // Left empty where a case is about the cursor alone.
  std::vector<Expected> cells;
};

class PrintRules : public testing::TestWithParam<PrintCase> {};

TEST_P(PrintRules, PlacesTheTextAndTheCursor) {
  const PrintCase& c = GetParam();
  TextScreen screen = MarkedScreen();
  // The fields are set directly because some cases start at column 81, a pending full row, which
  // SetCursor refuses with error 5.
  screen.cursorRow = c.row;
  screen.cursorColumn = c.column;
  if (c.withLineEnd) {
    PrintTextLine(screen, c.text);
  } else {
    PrintText(screen, c.text);
  }
  EXPECT_EQ(screen.cursorRow, c.cursorRow);
  EXPECT_EQ(screen.cursorColumn, c.cursorColumn);
  for (const Expected& e : c.cells) {
    // The length comes from the expected string itself, so a text holding a zero byte is compared
    // to its end.
    EXPECT_EQ(RowText(screen, e.row, e.column, static_cast<int>(e.text.size())), e.text)
        << "row " << e.row << " from column " << e.column;
  }
}

const std::string Text80(80, 'x');
// The differing last character shows which one went over to the next row.
const std::string Text81 = std::string(80, 'x') + "y";

// Each case gives the start, the text, whether a line end follows, the final cursor and the cells.
// From column 77 only 4 columns are free, so the 5 characters of "ab\ncd" start on row 4; the LF
// inside then leads to row 5, and the cursor ends at column 3. Some literals are split in two
// because a hex escape swallows every hex digit behind it: "\x1c" followed directly by an a would
// read as one larger number.
INSTANTIATE_TEST_SUITE_P(
    TextScreen, PrintRules,
    testing::Values(
        // A full row followed by a line end advances one row, not two.
        PrintCase{"80 from column 1 with a line end",
                  3,
                  1,
                  Text80,
                  true,
                  4,
                  1,
                  {{3, 1, Text80}, {4, 1, "."}}},
        PrintCase{
            "80 from column 1 leaves the row full", 3, 1, Text80, false, 3, 81, {{4, 1, "."}}},
        PrintCase{"the 81st wraps to column 1 of the next row",
                  3,
                  1,
                  Text81,
                  false,
                  4,
                  2,
                  {{3, 80, "x"}, {4, 1, "y."}}},
        // The fit rule: 10 do not fit into the 6 free columns from 75.
        PrintCase{"10 at column 75 start on the next row",
                  3,
                  75,
                  "0123456789",
                  false,
                  4,
                  11,
                  {{3, 75, "......"}, {4, 1, "0123456789."}}},
        PrintCase{"10 at column 71 fit exactly",
                  3,
                  71,
                  "0123456789",
                  false,
                  3,
                  81,
                  {{3, 71, "0123456789"}, {4, 1, "."}}},
        PrintCase{"a row full takes a line end before the next text",
                  3,
                  81,
                  "a",
                  false,
                  4,
                  2,
                  {{4, 1, "a."}}},
        PrintCase{"a long text from column 1 wraps without a line end first",
                  3,
                  1,
                  std::string(100, 'z'),
                  false,
                  4,
                  21,
                  {{3, 1, std::string(80, 'z')}, {4, 1, std::string(20, 'z') + "."}}},
        PrintCase{"an empty PrintText does nothing", 3, 40, "", false, 3, 40, {{3, 40, "."}}},
        PrintCase{
            "an empty PrintTextLine only ends the line", 3, 40, "", true, 4, 1, {{3, 40, "."}}},
        // Tab: blanks to the next 8k+1, at least one.
        PrintCase{"a tab at column 1 goes to 9", 3, 1, "\tA", false, 3, 10, {{3, 1, "        A."}}},
        PrintCase{
            "a tab at column 9 writes 8 blanks", 3, 9, "\t", false, 3, 17, {{3, 9, "        ."}}},
        PrintCase{"a tab at column 80 writes one blank",
                  3,
                  80,
                  "\t",
                  false,
                  3,
                  81,
                  {{3, 80, " "}, {4, 1, "."}}},
        PrintCase{"LF is a line end", 3, 5, "ab\ncd", false, 4, 3, {{3, 5, "ab."}, {4, 1, "cd."}}},
        PrintCase{"CR is a line end", 3, 1, "ab\rcd", false, 4, 3, {{3, 1, "ab."}, {4, 1, "cd."}}},
        PrintCase{"11 homes the cursor",
                  7,
                  5,
                  "a\x0b"
                  "b",
                  false,
                  1,
                  2,
                  {{7, 5, "a"}, {1, 1, "b."}}},
        // Codes 28 to 31 inside the window and at its edges.
        PrintCase{"28 moves right",
                  5,
                  10,
                  "\x1c"
                  "a",
                  false,
                  5,
                  12,
                  {{5, 10, ".a"}}},
        PrintCase{"28 from the last column goes to the next row", 5, 80, "\x1c", false, 6, 1, {}},
        PrintCase{"28 from the last column of row 24 stays", 24, 80, "\x1c", false, 24, 80, {}},
        PrintCase{"28 from the last column of row 25 stays", 25, 80, "\x1c", false, 25, 80, {}},
        PrintCase{"29 moves left",
                  5,
                  10,
                  "\x1d"
                  "a",
                  false,
                  5,
                  10,
                  {{5, 9, "a."}}},
        PrintCase{"29 from column 1 goes to the row above", 5, 1, "\x1d", false, 4, 80, {}},
        PrintCase{"29 from column 1 of row 1 stays", 1, 1, "\x1d", false, 1, 1, {}},
        PrintCase{"29 from column 1 of row 25 stays", 25, 1, "\x1d", false, 25, 1, {}},
        PrintCase{"30 moves up", 5, 7, "\x1e", false, 4, 7, {}},
        PrintCase{"30 on row 1 stays", 1, 7, "\x1e", false, 1, 7, {}},
        PrintCase{"30 on row 25 stays", 25, 7, "\x1e", false, 25, 7, {}},
        PrintCase{"31 moves down", 5, 7, "\x1f", false, 6, 7, {}},
        PrintCase{"31 on row 24 stays", 24, 7, "\x1f", false, 24, 7, {}},
        PrintCase{"31 on row 25 stays", 25, 7, "\x1f", false, 25, 7, {}},
        // Every other low byte is a glyph like any character.
        PrintCase{"0, 8 and 27 are stored",
                  3,
                  1,
                  std::string("\0\x08\x1b", 3),
                  false,
                  3,
                  4,
                  {{3, 1, std::string("\0\x08\x1b.", 4)}}},
        PrintCase{"the bell does not move the cursor", 3, 5, "a\ab", false, 3, 7, {{3, 5, "ab."}}},
        // The fit rule counts the whole text, control codes included.
        PrintCase{"control codes count for the fit rule",
                  3,
                  77,
                  "ab\ncd",
                  false,
                  5,
                  3,
                  {{3, 77, "...."}, {4, 1, "ab."}, {5, 1, "cd."}}}),
    [](const testing::TestParamInfo<PrintCase>& param) {
      std::string name;
      for (const char* p = param.param.what; *p != '\0'; ++p) {
        // Test names may hold only letters, digits and underscores. The cast is needed because
        // isalnum is undefined for negative values, which a plain char can have.
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      }
      return name;
    });

// A plain text that fits goes into its row in wide steps: every length, from
// every column it fits from, gives exactly its cells in the current attribute
// and leaves the cells on either side alone.
TEST(TextScreen, APlainTextOfAnyLengthFillsExactlyItsCells) {
  std::string letters;
  // Runs from '!' to 'p', 80 different characters above the blank. A text shifted by one cell is
  // therefore noticed, and no control code gets in. The dot is among them, which is why the
  // attribute is compared as well.
  for (int i = 0; i < Width; ++i) letters += static_cast<char>('!' + i);
  for (int length = 1; length <= Width; ++length) {
    // The last start that fits is 81 - length: column 71 for 10 characters, column 1 alone for 80.
    // One column further and the fit rule would move the text to row 8.
    for (int column = 1; column + length <= Width + 1; ++column) {
      TextScreen screen = MarkedScreen();
      // Colour 14 differs from the 0x07 of the marked cells, so a cell that got its character but
      // not its attribute fails too.
      SetForeground(screen, 14);
      SetCursor(screen, 7, column);
      PrintText(screen, std::string_view(letters).substr(0, static_cast<std::size_t>(length)));
      for (int c = 1; c <= Width; ++c) {
        bool inside = c >= column && c < column + length;
        ScreenCell want = inside ? ScreenCell{static_cast<unsigned char>(letters[c - column]),
                                              AttributeFor(14, 0)}
                                 : ScreenCell{'.', 0x07};
        ScreenCell got = CellAt(screen, 7, c);
        // An ASSERT leaves the test at the first wrong cell; with thousands of combinations, a
        // single fault would otherwise flood the output.
        ASSERT_TRUE(got.character == want.character && got.attribute == want.attribute)
            << "length " << length << " from column " << column << ", cell " << c;
      }
      // The last cell of row 6 and the first of row 8 are the neighbours of row 7 in reading
      // order, where a step too wide at either end could spill.
      EXPECT_EQ(CellAt(screen, 6, Width).character, '.');
      EXPECT_EQ(CellAt(screen, 8, 1).character, '.');
      EXPECT_EQ(screen.cursorColumn, column + length);
    }
  }
}

TEST(TextScreen, TheBellIsCountedForTheDisplay) {
  TextScreen screen;
  PrintText(screen, "\a\a");
  // The model only keeps a count, and it adds up: two bells in one text give 2, not a single flag.
  EXPECT_EQ(screen.bellsRung, 2u);
}

TEST(TextScreen, ALineEndOnRow24ScrollsTheWindowButNotRow25) {
  TextScreen screen = MarkedScreen();
  // Gives each row its own letter, A for row 1 up to X for row 24 and Y for row 25, so that after
  // the scroll a letter tells which row it came from.
  for (int row = 1; row <= Height; ++row)
    CellAt(screen, row, 1).character = static_cast<unsigned char>('A' + row - 1);
  // Makes the fill attribute 0x0C before the scroll; the marked cells carry 0x07, so the new row
  // 24 shows which of the two was used.
  SetForeground(screen, 12);
  screen.cursorRow = 24;
  screen.cursorColumn = 30;
  LineEnd(screen);
  EXPECT_EQ(screen.cursorRow, 24);
  EXPECT_EQ(screen.cursorColumn, 1);
  EXPECT_EQ(CellAt(screen, 1, 1).character, 'B');   // row 2 moved up
  EXPECT_EQ(CellAt(screen, 23, 1).character, 'X');  // row 24 moved up
  EXPECT_EQ(CellAt(screen, 24, 1).character, ' ');
  EXPECT_EQ(CellAt(screen, 24, 80).attribute, 0x0C) << "blanked in the fill attribute";
  EXPECT_EQ(CellAt(screen, 25, 1).character, 'Y') << "row 25 lies outside the window";
  EXPECT_EQ(CellAt(screen, 25, 2).character, '.');
}

TEST(TextScreen, ALineOnRow25StaysThereAndTheWindowScrolls) {
  TextScreen screen = MarkedScreen();
  // Marks row 2, so that its arrival on row 1 proves the window scrolled by exactly one row.
  CellAt(screen, 2, 1).character = 'S';
  SetCursor(screen, 25, 1);
  PrintTextLine(screen, "bottom");
  EXPECT_EQ(RowText(screen, 25, 1, 7), "bottom.");
  EXPECT_EQ(CellAt(screen, 1, 1).character, 'S');
  EXPECT_EQ(RowText(screen, 24, 1, 3), "   ");
  // The line end takes the cursor out of row 25 and back to the foot of the window, so the next
  // text would not land on row 25 again.
  EXPECT_EQ(screen.cursorRow, 24);
  EXPECT_EQ(screen.cursorColumn, 1);
}

TEST(TextScreen, ClearingBlanksEveryCellInTheFillAttributeAndHomesTheCursor) {
  TextScreen screen = MarkedScreen();
  SetForeground(screen, 12);
  SetCursor(screen, 17, 33);
  ClearScreen(screen);
  // Walks the raw cells rather than rows 1 to 24, so row 25 is covered too: clearing reaches it
  // although scrolling does not.
  for (const ScreenCell& cell : screen.cells) {
    ASSERT_EQ(cell.character, ' ');
    ASSERT_EQ(cell.attribute, 0x0C);
  }
  EXPECT_EQ(screen.cursorRow, 1);
  EXPECT_EQ(screen.cursorColumn, 1);
}

TEST(TextScreen, FormFeedClearsLikeClearScreen) {
  TextScreen screen = MarkedScreen();
  SetForeground(screen, 9);
  screen.cursorRow = 10;
  // The literal is split because an a straight after "\x0c" would be read as part of the escape.
  // The a must land on row 1, since the form feed homes the cursor before the rest is printed.
  PrintText(screen,
            "\x0c"
            "a");
  EXPECT_EQ(RowText(screen, 1, 1, 2), "a ");
  EXPECT_EQ(RowText(screen, 25, 1, 80), std::string(80, ' '));
  EXPECT_EQ(CellAt(screen, 25, 80).attribute, 0x09);
}

TEST(TextScreen, AttributesFollowTheColourRule) {
  // Colours 0 to 15 go into the low four bits, and 16 to 31 are the same colours with the blink
  // bit 0x80: 31 is 15 plus blinking, hence 0x8F.
  struct {
    int colour;
    unsigned char attribute;
  } cases[] = {
      {7, 0x07},  {9, 0x09},  {10, 0x0A}, {11, 0x0B},
      {12, 0x0C}, {14, 0x0E}, {15, 0x0F}, {16, 0x80},  // colour 0 blinking
      {31, 0x8F},                                      // blinking bright white
      {0, 0x00},
  };
  for (const auto& c : cases) {
    TextScreen screen;
    SetForeground(screen, c.colour);
    EXPECT_EQ(screen.textAttribute, c.attribute) << c.colour;
    EXPECT_EQ(screen.fillAttribute, c.attribute) << c.colour;
  }
  // Background 9 becomes 1, which gives 0x10, and foreground 12 adds 0x0C.
  EXPECT_EQ(AttributeFor(12, 9), 0x1C) << "the background counts modulo 8";
}

TEST(TextScreen, AColourChangeOnlyAffectsWhatIsWrittenAfterIt) {
  TextScreen screen;
  SetForeground(screen, 12);
  PrintText(screen, "a");
  SetForeground(screen, 14);
  PrintText(screen, "b");
  EXPECT_EQ(CellAt(screen, 1, 1).attribute, 0x0C);
  EXPECT_EQ(CellAt(screen, 1, 2).attribute, 0x0E);
}

TEST(TextScreen, InvalidCursorPositionsAreFatalError5AndMoveNothing) {
  struct {
    int row;
    int column;
  } invalid[] = {{0, 1}, {26, 1}, {1, 0}, {1, 81}, {-1, 1}, {256, 1}, {1, 257}, {-32768, -32768}};
  // Besides the nearest values outside 1 to 25 and 1 to 80, there are numbers that a cut to one
  // byte would disguise: column 257 would turn into a valid 1.
  for (const auto& at : invalid) {
    TextScreen screen;
    // A valid place away from the home position, so that both a partial move and a reset to 1,1
    // would show.
    screen.cursorRow = 7;
    screen.cursorColumn = 9;
    RunEnd end = RunStep([&] { SetCursor(screen, at.row, at.column); });
    EXPECT_EQ(end.errorNumber, 5) << at.row << "," << at.column;
    EXPECT_EQ(screen.cursorRow, 7);
    EXPECT_EQ(screen.cursorColumn, 9);
  }
  // Row 25 is a valid target here even though it lies outside the scrolling window.
  for (auto at : {std::pair{1, 1}, std::pair{24, 80}, std::pair{25, 1}, std::pair{25, 80}}) {
    TextScreen screen;
    RunEnd end = RunStep([&] { SetCursor(screen, at.first, at.second); });
    // -1 stands for a step that ended without a fatal error.
    EXPECT_EQ(end.errorNumber, -1);
    EXPECT_EQ(screen.cursorRow, at.first);
    EXPECT_EQ(screen.cursorColumn, at.second);
  }
}

TEST(TextScreen, ASetCursorForgetsAPendingFullRow) {
  TextScreen screen;
  PrintText(screen, Text80);
  // The 80 characters left the cursor at column 81. Had the full row stayed pending, the z would
  // go to row 2 instead of overwriting column 80.
  SetCursor(screen, 1, 80);
  PrintText(screen, "z");
  EXPECT_EQ(CellAt(screen, 1, 80).character, 'z');
  EXPECT_EQ(screen.cursorRow, 1);
}

TEST(TextScreen, InvalidColoursAreFatalError5AndChangeNothing) {
  // 32 is the first value above the valid 0 to 31.
  for (int colour : {32, -1, 255, -32768}) {
    TextScreen screen;
    SetForeground(screen, 10);
    RunEnd end = RunStep([&] { SetForeground(screen, colour); });
    EXPECT_EQ(end.errorNumber, 5) << colour;
    EXPECT_EQ(screen.foreground, 10);
    EXPECT_EQ(screen.textAttribute, 0x0A);
  }
}

TEST(TextScreen, TheFailureNamesTheCallersPlace) {
  TextScreen screen;
  // The place is passed explicitly, so the test can check that it arrives unchanged in the
  // recorded end.
  RunEnd end = RunStep([&] { SetForeground(screen, 40, CallSite{0xB81E, 0x1B}); });
  EXPECT_EQ(end.site.fileCode, 0xB81E);
  EXPECT_EQ(end.site.line, 0x1B);
}

TEST(TextScreen, AnIntegerLineIsTheNumberAndOneBlankThenALineEnd) {
  TextScreen screen = MarkedScreen();
  SetCursor(screen, 9, 48);
  PrintIntegerLine(screen, 7);
  // A number that is not negative has a blank where the minus sign would stand, so 7 takes columns
  // 48 to 50, and the dots on both sides stay.
  EXPECT_EQ(RowText(screen, 9, 47, 5), ". 7 .");
  EXPECT_EQ(screen.cursorRow, 10);
  EXPECT_EQ(screen.cursorColumn, 1);
  // The fit rule applies to the whole text, trailing blank included.
  SetCursor(screen, 9, 75);
  PrintIntegerLine(screen, -32768);  // "-32768 " is 7 long; 6 are free
  EXPECT_EQ(RowText(screen, 10, 1, 8), "-32768 .");
  // The fit rule moved the text to row 10, and the line end after it leads to row 11.
  EXPECT_EQ(screen.cursorRow, 11);
}

TEST(TextScreen, PlainTextKeepsTheAttributeOfEachCellAndHonoursCrAndLf) {
  TextScreen screen;
  SetForeground(screen, 14);
  ClearScreen(screen);  // blanks in 0x0E
  // Set after the clearing, so the cells hold 0x0E while the current colour is 0x0C; only then can
  // the check below tell which of them the written text takes.
  SetForeground(screen, 12);
  SetCursor(screen, 6, 1);
  // CR and LF together advance one row here, from 6 to 7 and then to 8. PrintText takes each of
  // them as a line end of its own.
  WritePlainText(screen, "\r\nFile not found\r\n");
  EXPECT_EQ(RowText(screen, 7, 1, 15), "File not found ");
  EXPECT_EQ(CellAt(screen, 7, 1).attribute, 0x0E) << "the cell's own attribute";
  EXPECT_EQ(screen.cursorRow, 8);
  EXPECT_EQ(screen.cursorColumn, 1);
  // At the foot of the window a line feed scrolls; a full row wraps.
  SetCursor(screen, 24, 1);
  // The 81st character needs a row below 24, so the window scrolls: the x row moves up to 23 and
  // the y starts the new row 24.
  WritePlainText(screen, Text81);
  EXPECT_EQ(CellAt(screen, 23, 80).character, 'x');
  EXPECT_EQ(CellAt(screen, 24, 1).character, 'y');
  WritePlainText(screen, "\r\n");
  EXPECT_EQ(screen.cursorRow, 24);
  EXPECT_EQ(CellAt(screen, 23, 1).character, 'y');
}

}  // namespace
