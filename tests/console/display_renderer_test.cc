// SPDX-License-Identifier: MIT
// The renderer's bytes, read back through a real terminal emulator (libvterm,
// no pseudo-terminal needed): cells, colours, glyphs, what a second frame
// sends, small terminals, and the plain-line transcript of dumb terminals.
#include "console/display_renderer.h"

#include <gtest/gtest.h>
#include <vterm.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "console/print_lines.h"

namespace {

// An emulated terminal that the renderer's frames are fed into.
class Emulator {
 public:
  // Sets the callbacks before the reset, so that what the reset reports already reaches this
  // object. The callbacks get `this` as their user pointer, which is why an Emulator must not be
  // copied.
  Emulator(int rows, int columns) {
    vt_ = vterm_new(rows, columns);
    // Without UTF-8 decoding each byte of a glyph outside ASCII would be taken as a character of
    // its own.
    vterm_set_utf8(vt_, 1);
    screen_ = vterm_obtain_screen(vt_);
    // Cursor visibility is only reported as a change, so the latest value is kept in a member for
    // CursorVisible.
    callbacks_.settermprop = [](VTermProp prop, VTermValue* value, void* user) {
      if (prop == VTERM_PROP_CURSORVISIBLE)
        static_cast<Emulator*>(user)->cursorVisible_ = value->boolean != 0;
      return 1;
    };
    // Called for a line pushed off the top of the screen. Counting them shows a frame that
    // scrolled the terminal even when the cells left behind look right.
    callbacks_.sb_pushline = [](int, const VTermScreenCell*, void* user) {
      ++static_cast<Emulator*>(user)->scrolledOff_;
      return 1;
    };
    vterm_screen_set_callbacks(screen_, &callbacks_, this);
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
  }
  ~Emulator() { vterm_free(vt_); }
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;

  // The flush delivers the changes that the screen layer may still be holding back, so a test can
  // look at the result right after feeding.
  void Feed(const std::string& bytes) {
    vterm_input_write(vt_, bytes.data(), bytes.size());
    vterm_screen_flush_damage(screen_);
  }
  // Rows and columns count from 1 here, as in the TextScreen, and from 0 in the emulator: Cell(1,
  // 1) reads position 0, 0.
  VTermScreenCell Cell(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
    return cell;
  }
  // The answer is 0 for a cell that was erased and not written since, which a test can tell from a
  // printed blank.
  char32_t Char(int row, int column) const { return Cell(row, column).chars[0]; }
  // Shows erased cells as blanks and cuts each character down to a char, so it suits ASCII texts
  // only.
  std::string Text(int row, int column, int length) const {
    std::string text;
    for (int c = column; c < column + length; ++c) {
      char32_t ch = Char(row, c);
      text += ch == 0 ? ' ' : static_cast<char>(ch);
    }
    return text;
  }
  // Gives -1 for a colour that is not a palette index, such as a direct RGB colour, so that a
  // comparison with an expected index fails.
  int ForegroundIndex(int row, int column) const {
    VTermScreenCell cell = Cell(row, column);
    return VTERM_COLOR_IS_INDEXED(&cell.fg) ? cell.fg.indexed.idx : -1;
  }
  int BackgroundIndex(int row, int column) const {
    VTermScreenCell cell = Cell(row, column);
    return VTERM_COLOR_IS_INDEXED(&cell.bg) ? cell.bg.indexed.idx : -1;
  }
  // The colour a cell shows, as the emulator's palette draws it.
  VTermColor ForegroundShown(int row, int column) const {
    VTermScreenCell cell = Cell(row, column);
    // Changes only the local copy of the cell. An index is looked up in the palette in force at
    // this call; an RGB colour stays as it is.
    vterm_screen_convert_color_to_rgb(screen_, &cell.fg);
    return cell.fg;
  }
  VTermColor BackgroundShown(int row, int column) const {
    VTermScreenCell cell = Cell(row, column);
    vterm_screen_convert_color_to_rgb(screen_, &cell.bg);
    return cell.bg;
  }
  // Sets the 16 palette colours as a terminal's own settings would.
  void SetPalette(int index, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    VTermColor colour;
    vterm_color_rgb(&colour, red, green, blue);
    vterm_state_set_palette_color(vterm_obtain_state(vt_), index, &colour);
  }
  // Counts from 0, unlike Cell: the screen's row 13 is row 12 here.
  VTermPos Cursor() const {
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return pos;
  }
  bool CursorVisible() const { return cursorVisible_; }
  int ScrolledOff() const { return scrolledOff_; }

 private:
  // Owns the emulator. screen_ belongs to it and goes with it in vterm_free.
  VTerm* vt_;
  VTermScreen* screen_;
  // The emulator keeps a pointer to this struct, so it has to be a member and not a local of the
  // constructor. Callbacks left null are not called.
  VTermScreenCallbacks callbacks_{};
  bool cursorVisible_ = true;
  int scrolledOff_ = 0;
};

// The renderer is told the terminal's size, so a test must give the same rows and columns to its
// Emulator. The defaults are the size of the whole grid.
DisplayRenderer Positioned(ColourDepth colours, int rows = 25, int columns = 80) {
  DisplayRenderer renderer;
  renderer.style = DisplayStyle{DisplayKind::Positioned, colours};
  renderer.terminalRows = rows;
  renderer.terminalColumns = columns;
  return renderer;
}

// The clearing comes before the colour is set, so the blanks around the text stay light grey and
// only the text has `colour`. The cursor is left behind the text, where some tests go on printing.
TextScreen ScreenWith(int row, int column, int colour, const std::string& text) {
  TextScreen screen;
  ClearScreen(screen);
  SetCursor(screen, row, column);
  SetForeground(screen, colour);
  PrintText(screen, text);
  return screen;
}

// Returns the bytes of this one frame. The renderer remembers what it has drawn, so a second call
// with the same screen is a different test from the first.
std::string Frame(DisplayRenderer& renderer, const TextScreen& screen) {
  std::string out;
  RenderFrame(renderer, screen, out);
  return out;
}

// Changing from one order to the other swaps bits 0 and 2 and keeps bits 1 and 3: PC 1, blue,
// becomes 4, and PC 12, light red, becomes 9.
TEST(DisplayRenderer, PcColoursBecomeTheirAnsiColours) {
  // PC colour number -> the ANSI palette index that shows it (hand-made table:
  // the PC counts blue-green-red from bit 0, ANSI red-green-blue).
  const int ansiOf[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  // Colours 16 to 31 are 0 to 15 with blinking: 28 must look like 12, index 9, with the blink set.
  for (int pc = 0; pc < 32; ++pc) {
    DisplayRenderer renderer = Positioned(ColourDepth::Sixteen);
    TextScreen screen = ScreenWith(2, 3, pc, "ab");
    Emulator term(25, 80);
    term.Feed(Frame(renderer, screen));
    EXPECT_EQ(term.Text(2, 3, 2), "ab");
    EXPECT_EQ(term.ForegroundIndex(2, 3), ansiOf[pc % 16]) << "PC colour " << pc;
    EXPECT_EQ(term.BackgroundIndex(2, 3), 0) << "black behind it";
    EXPECT_EQ(term.Cell(2, 3).attrs.blink != 0, pc >= 16) << "PC colour " << pc;
    // The blanks of the cleared screen are light grey on black.
    EXPECT_EQ(term.ForegroundIndex(1, 1), 7);
    EXPECT_EQ(term.BackgroundIndex(25, 80), 0);
  }
}

// Colour 6 is in the table because it breaks the pattern of its bits: it is the brown AA5500, not
// a dark yellow AAAA00.
TEST(DisplayRenderer, TrueColourDrawsTheVgaValues) {
  struct {
    int pc;
    int red, green, blue;
  } cases[] = {
      {12, 0xFF, 0x55, 0x55}, {6, 0xAA, 0x55, 0x00}, {9, 0x55, 0x55, 0xFF}, {15, 0xFF, 0xFF, 0xFF}};
  for (const auto& c : cases) {
    DisplayRenderer renderer = Positioned(ColourDepth::TrueColour);
    Emulator term(25, 80);
    term.Feed(Frame(renderer, ScreenWith(1, 1, c.pc, "x")));
    VTermScreenCell cell = term.Cell(1, 1);
    // The RGB and index forms share their storage, so the kind is made sure of before the parts
    // are read.
    ASSERT_TRUE(VTERM_COLOR_IS_RGB(&cell.fg)) << c.pc;
    EXPECT_EQ(cell.fg.rgb.red, c.red);
    EXPECT_EQ(cell.fg.rgb.green, c.green);
    EXPECT_EQ(cell.fg.rgb.blue, c.blue);
    ASSERT_TRUE(VTERM_COLOR_IS_RGB(&cell.bg));
    // None of the three parts can be negative, so a sum of 0 means that each is 0.
    EXPECT_EQ(cell.bg.rgb.red + cell.bg.rgb.green + cell.bg.rgb.blue, 0);
  }
}

// An index is 16 + 36 * red + 6 * green + blue, with levels from 0 to 5. Colour 9 has the levels
// 1, 1 and 5, so 16 + 36 + 6 + 5 = 63; colour 6 has 3, 1 and 0, which makes 130.
TEST(DisplayRenderer, At256ColoursEveryColourComesFromTheCube) {
  // PC colour -> the cube colour nearest its VGA value (hand-made: the VGA
  // levels 00, 55, AA and FF become the cube's levels 0, 1, 3 and 5, which
  // xterm's formula makes 00, 5F, AF and FF; so 9, VGA 5555FF, is 5F5FFF).
  const int cubeOf[16] = {16, 19, 34, 37, 124, 127, 130, 145, 59, 63, 83, 87, 203, 207, 227, 231};
  for (int pc = 0; pc < 32; ++pc) {  // the blinking colours alike
    SCOPED_TRACE("PC colour " + std::to_string(pc));
    DisplayRenderer renderer = Positioned(ColourDepth::Cube256);
    Emulator term(25, 80);
    term.Feed(Frame(renderer, ScreenWith(2, 3, pc, "ab")));
    EXPECT_EQ(term.Text(2, 3, 2), "ab");
    EXPECT_EQ(term.ForegroundIndex(2, 3), cubeOf[pc % 16]);
    EXPECT_EQ(term.BackgroundIndex(2, 3), 16) << "the cube's black behind it";
    EXPECT_EQ(term.Cell(2, 3).attrs.blink != 0, pc >= 16);
    // Light grey is AAAAAA, level 3 in each part: 16 + 108 + 18 + 3 = 145.
    EXPECT_EQ(term.ForegroundIndex(1, 1), 145) << "the cleared screen: light grey";
    EXPECT_EQ(term.BackgroundIndex(25, 80), 16) << "on black";
  }
}

TEST(DisplayRenderer, At256ColoursThePaletteDoesNotChangeTheColours) {
  // A palette of the kind that draws "light blue" as pure blue, dark on
  // black, and "black" as dark grey: the 16-colour form takes its colours
  // from it, the cube form does not.
  TextScreen screen = ScreenWith(5, 11, 9, "Press F10 at any time to stop");
  // Draws the same screen with a new renderer and a new terminal each time, so that only the depth
  // and the palette differ between the results.
  auto shown = [&screen](ColourDepth depth, bool ownPalette) {
    DisplayRenderer renderer = Positioned(depth);
    Emulator term(25, 80);
    if (ownPalette) {
      // The palette is numbered the ANSI way: 12 is where PC colour 9 lands in the 16-colour form,
      // and 0 is its black.
      term.SetPalette(12, 0x00, 0x00, 0xFF);
      term.SetPalette(0, 0x30, 0x30, 0x30);
    }
    term.Feed(Frame(renderer, screen));
    return std::make_pair(term.ForegroundShown(5, 11), term.BackgroundShown(5, 11));
  };
  // First makes sure that the changed palette does show in the 16-colour form; without this the
  // equality below could hold just because SetPalette had no effect.
  auto [blue16, black16] = shown(ColourDepth::Sixteen, true);
  EXPECT_EQ(blue16.rgb.red + blue16.rgb.green, 0) << "the palette's own blue";
  EXPECT_EQ(black16.rgb.red, 0x30);
  auto [blue, black] = shown(ColourDepth::Cube256, true);
  auto [usualBlue, usualBlack] = shown(ColourDepth::Cube256, false);
  EXPECT_TRUE(vterm_color_is_equal(&blue, &usualBlue));
  EXPECT_TRUE(vterm_color_is_equal(&black, &usualBlack));
  // The cube's colour for 9 is 5F5FFF: full blue, with red and green equal and above 0.
  EXPECT_EQ(blue.rgb.blue, 0xFF);
  EXPECT_GT(blue.rgb.red, 0) << "light blue, not pure blue";
  EXPECT_EQ(blue.rgb.red, blue.rgb.green);
  EXPECT_EQ(black.rgb.red + black.rgb.green + black.rgb.blue, 0);
}

// The screen still holds colours 12 and 31; the renderer has to drop the colour and keep the
// blink.
TEST(DisplayRenderer, WithoutColourOnlyTheBlinkIsDrawn) {
  DisplayRenderer renderer = Positioned(ColourDepth::None);
  TextScreen screen = ScreenWith(1, 1, 12, "red");
  // 31 is bright white, 15, with blinking, 16. "red" fills columns 1 to 3, so the B stands in
  // column 4.
  SetForeground(screen, 31);
  PrintText(screen, "B");
  std::string frame = Frame(renderer, screen);
  // These are the beginnings that colour codes would have: 9x for bright foregrounds, 3x for
  // foregrounds and 4x for backgrounds, with 38 and 48 among them for the larger palettes.
  EXPECT_EQ(frame.find("\x1b[0;9"), std::string::npos) << "no colour SGR";
  EXPECT_EQ(frame.find(";3"), std::string::npos);
  EXPECT_EQ(frame.find(";4"), std::string::npos);
  Emulator term(25, 80);
  term.Feed(frame);
  VTermScreenCell red = term.Cell(1, 1);
  // The default foreground, and not merely a light grey one, shows that no colour was set for the
  // cell.
  EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_FG(&red.fg));
  EXPECT_FALSE(red.attrs.blink);
  EXPECT_TRUE(term.Cell(1, 4).attrs.blink);
  EXPECT_EQ(term.Char(1, 4), U'B');
}

TEST(DisplayRenderer, EveryByteIsDrawnAsItsPcGlyphAndNoControlReachesTheTerminal) {
  DisplayRenderer renderer = Positioned(ColourDepth::Sixteen);
  TextScreen screen;
  ClearScreen(screen);
  // Bytes 0-255 stored straight into the grid, 80 to a row, as PrintText
  // would store every byte that is not one of its ten control codes.
  for (int b = 0; b < 256; ++b)
    CellAt(screen, 1 + b / 80, 1 + b % 80).character = static_cast<unsigned char>(b);
  std::string frame = Frame(renderer, screen);
  // Escape is let through as the start of the renderer's own sequences. The bytes of UTF-8 glyphs
  // outside ASCII are all 0x80 or above, so a value below 32 could only be a cell sent without
  // translation.
  for (char c : frame) {
    auto byte = static_cast<unsigned char>(c);
    ASSERT_TRUE(byte >= 32 || byte == 0x1B) << "control byte " << int(byte) << " sent";
  }
  Emulator term(25, 80);
  term.Feed(frame);
  struct {
    int byte;
    char32_t glyph;
  } cases[] = {
      {0x00, U' '},      {0x01, U'\u263A'}, {0x07, U'\u2022'}, {0x08, U'\u25D8'}, {0x0A, U'\u25D9'},
      {0x0D, U'\u266A'}, {0x1B, U'\u2190'}, {0x1F, U'\u25BC'}, {0x20, U' '},      {0x41, U'A'},
      {0x7E, U'~'},      {0x7F, U'\u2302'}, {0x80, U'\u00C7'}, {0xB0, U'\u2591'}, {0xC9, U'\u2554'},
      {0xDB, U'\u2588'}, {0xE1, U'\u00DF'}, {0xFE, U'\u25A0'}, {0xFF, U'\u00A0'},
  };
  // Finds each byte where the loop above stored it: 0xC9 is 201, which is row 3, column 42.
  for (const auto& c : cases) {
    char32_t shown = term.Char(1 + c.byte / 80, 1 + c.byte % 80);
    // A blank may arrive as a printed space or as an erased cell; both count as a blank.
    EXPECT_EQ(shown == 0 ? U' ' : shown, c.glyph) << "byte " << c.byte;
  }
  // A glyph that the terminal took as two columns wide would push the rest of its row out of
  // place.
  for (int b = 0; b < 256; ++b) {
    EXPECT_EQ(term.Cell(1 + b / 80, 1 + b % 80).width, 1) << "byte " << b << " one column wide";
  }
}

TEST(DisplayRenderer, ASecondFrameSendsOnlyWhatChanged) {
  DisplayRenderer renderer = Positioned(ColourDepth::Sixteen);
  TextScreen screen = ScreenWith(9, 32, 10, "Counting Lines : 9 ");
  Emulator term(25, 80);
  term.Feed(Frame(renderer, screen));
  // The renderer compares with the frame before, so an unchanged screen gives no bytes at all, not
  // even a cursor move.
  EXPECT_EQ(Frame(renderer, screen), "") << "nothing changed, nothing sent";
  // Prints the whole text again, though only columns 49 and 50 change: 9 becomes 1, and the blank
  // after it becomes 0. The colour set by ScreenWith still holds.
  SetCursor(screen, 9, 32);
  PrintText(screen, "Counting Lines : 10 ");
  std::string second = Frame(renderer, screen);
  // The text alone has 20 characters, so the bound leaves room for a cursor address and a colour
  // code, not for a redraw of the screen.
  EXPECT_LT(second.size(), 40u) << "only the digits and their place: " << second;
  term.Feed(second);
  EXPECT_EQ(term.Text(9, 32, 20), "Counting Lines : 10 ");
  EXPECT_EQ(term.ForegroundIndex(9, 50), 10);
}

TEST(DisplayRenderer, AFullRedrawAfterInvalidationRestoresAGarbledTerminal) {
  DisplayRenderer renderer = Positioned(ColourDepth::Sixteen);
  TextScreen screen = ScreenWith(3, 22, 12, "Tovrane");
  Emulator term(25, 80);
  term.Feed(Frame(renderer, screen));
  term.Feed("\x1b[0m\x1b[H\x1b[2Jshell noise");  // e.g. what a stop let the shell write
  // Without this the renderer would compare with its last frame, find nothing changed and leave
  // the noise standing.
  InvalidateDisplay(renderer);
  term.Feed(Frame(renderer, screen));
  // The noise stood in these 11 cells, where the screen is blank: the redraw has to clear cells as
  // well as write the text.
  EXPECT_EQ(term.Text(1, 1, 11), std::string(11, ' '));
  EXPECT_EQ(term.Text(3, 22, 7), "Tovrane");
  EXPECT_EQ(term.ForegroundIndex(3, 22), 9);
}

TEST(DisplayRenderer, ASmallTerminalShowsWhatFitsWithoutScrolling) {
  DisplayRenderer renderer = Positioned(ColourDepth::Sixteen, 10, 40);
  TextScreen screen;
  ClearScreen(screen);
  // Gives each row a letter of its own, from b in row 1 to z in row 25, so a row drawn in the
  // wrong place shows. All 80 columns are filled, twice what the terminal can show.
  for (int row = 1; row <= Height; ++row) {
    SetCursor(screen, row, 1);
    PrintText(screen, std::string(80, static_cast<char>('a' + row % 26)));
  }
  // Puts the cursor in the grid's last cell, outside the terminal's 10 rows and 40 columns.
  SetCursor(screen, 25, 80);
  Emulator term(10, 40);
  std::string out = Frame(renderer, screen);
  // Adds to the frame already in `out`, so the terminal gets both in one piece.
  RenderEnd(renderer, screen, out);
  term.Feed(out);
  // The frame fills the terminal's last cell too, the place where one character more would scroll
  // everything up.
  EXPECT_EQ(term.ScrolledOff(), 0);
  for (int row = 1; row <= 10; ++row) {
    EXPECT_EQ(term.Text(row, 1, 40), std::string(40, static_cast<char>('a' + row % 26))) << row;
  }
  // The cursor is shown at the edge nearest the screen's cursor.
  EXPECT_EQ(term.Cursor().row, 9);
  EXPECT_EQ(term.Cursor().col, 39);
  EXPECT_TRUE(term.CursorVisible());
}

TEST(DisplayRenderer, ALargerTerminalShowsTheGridAtItsTopLeftOnABlankScreen) {
  DisplayRenderer renderer = Positioned(ColourDepth::Sixteen, 40, 120);
  Emulator term(40, 120);
  // Exactly as many characters as the terminal has cells, so the screen is full but has not
  // scrolled.
  term.Feed(std::string(40 * 120, '#'));  // whatever the terminal showed before
  term.Feed(Frame(renderer, ScreenWith(25, 80, 14, "Z")));
  EXPECT_EQ(term.Char(25, 80), U'Z');
  // 0 and not a blank: the cells beyond the grid must have been erased, not printed over. The
  // three places lie below the grid, to its right and in the far corner.
  EXPECT_EQ(term.Char(26, 1), 0u);
  EXPECT_EQ(term.Char(1, 81), 0u);
  EXPECT_EQ(term.Char(40, 120), 0u);
  EXPECT_EQ(term.ScrolledOff(), 0);
}

TEST(DisplayRenderer, TheEndShowsTheCursorAtTheScreensCursorAndResetsColours) {
  DisplayRenderer renderer = Positioned(ColourDepth::Sixteen);
  TextScreen screen = ScreenWith(12, 34, 15, "Question # :  1 ");
  // Moves the cursor to the start of row 13, away from the end of the text, so the check below
  // cannot pass by the cursor merely staying where the drawing ended.
  LineEnd(screen);
  Emulator term(25, 80);
  std::string frame = Frame(renderer, screen);
  // Searching backwards from position 0 can match only there, so this asks whether the frame
  // begins with the sequence.
  EXPECT_EQ(frame.rfind("\x1b[?25l", 0), 0u) << "the cursor is hidden first";
  term.Feed(frame);
  // A frame leaves the cursor hidden; it is RenderEnd that shows it again.
  EXPECT_FALSE(term.CursorVisible());
  std::string end;
  RenderEnd(renderer, screen, end);
  term.Feed(end);
  EXPECT_TRUE(term.CursorVisible());
  EXPECT_EQ(term.Cursor().row, 12);  // row 13, counted from 0
  EXPECT_EQ(term.Cursor().col, 0);
  EXPECT_NE(end.find("\x1b[0m"), std::string::npos);
  EXPECT_NE(end.find("\x1b[?7h"), std::string::npos) << "line wrap back on";
  // The renderer remembers that it has ended, so a program may call RenderEnd on more than one way
  // out.
  std::string again;
  RenderEnd(renderer, screen, again);
  EXPECT_EQ(again, "") << "the end is sent once";
  // A row-full cursor is shown in the last column.
  TextScreen full = ScreenWith(3, 1, 7, std::string(80, 'x'));
  // The 80 characters fill row 3 to its end and leave the cursor past the last column, where a
  // terminal cannot show it.
  DisplayRenderer other = Positioned(ColourDepth::Sixteen);
  EXPECT_EQ(ShownCursorColumn(other, full), 80);
}

TEST(DisplayRenderer, TheBellRingsOncePerFrame) {
  DisplayRenderer renderer = Positioned(ColourDepth::Sixteen);
  TextScreen screen;
  ClearScreen(screen);
  // Printed through PrintText the byte is a control code that asks for the bell, unlike a 7 stored
  // straight in a cell, which is drawn as a glyph.
  PrintText(screen, "\a\a\a");
  std::string frame = Frame(renderer, screen);
  EXPECT_EQ(std::count(frame.begin(), frame.end(), '\a'), 1);
  // Drawing the frame uses up the request, so the same screen does not ring again.
  EXPECT_EQ(Frame(renderer, screen).find('\a'), std::string::npos);
}

// Plain lines: the transcript of a dumb terminal.

DisplayRenderer PlainLines() {
  // Sets only the style. The terminal's size keeps its default, as these tests compare the text
  // itself and use no emulator.
  DisplayRenderer renderer;
  renderer.style = DisplayStyle{DisplayKind::PlainLines, ColourDepth::None};
  return renderer;
}

TEST(DisplayRenderer, PlainLinesWriteTheScreenAsTextWithNoEscape) {
  DisplayRenderer renderer = PlainLines();
  TextScreen screen;
  ClearScreen(screen);
  SetCursor(screen, 3, 1);
  PrintTextLine(screen, "   Title");
  SetCursor(screen, 9, 32);
  PrintText(screen, "Counting Lines : 8 ");
  LineEnd(screen);
  std::string out = Frame(renderer, screen);
  RenderEnd(renderer, screen, out);
  // Rows 1 and 2 become empty lines, and so do rows 4 to 8 between the two texts. The 31 blanks
  // bring the second text to column 32, and the blank at its end is not written.
  EXPECT_EQ(out, "\r\n\r\n   Title\r\n\r\n\r\n\r\n\r\n\r\n" + std::string(31, ' ') +
                     "Counting Lines : 8\r\n");
  EXPECT_EQ(out.find('\x1b'), std::string::npos);
}

TEST(DisplayRenderer, PlainLinesGoOnWhereTheTranscriptEnds) {
  DisplayRenderer renderer = PlainLines();
  TextScreen screen;
  ClearScreen(screen);
  SetCursor(screen, 3, 1);
  PrintTextLine(screen, "Title");
  std::string out = Frame(renderer, screen);
  // The fatal report below the last row, then the prompt without a line end.
  WritePlainText(screen, "\r\nFile not found\r\n");
  out += Frame(renderer, screen);
  WritePlainText(screen, "\r\nPress any key");
  out += Frame(renderer, screen);
  // The line before was left open, so this goes on in it: the transcript reads "Press any key
  // now".
  WritePlainText(screen, " now");
  out += Frame(renderer, screen);
  WritePlainText(screen, "\r\n");
  out += Frame(renderer, screen);
  // The last line is already ended, so the end adds nothing more.
  RenderEnd(renderer, screen, out);
  EXPECT_EQ(out, "\r\n\r\nTitle\r\n\r\nFile not found\r\n\r\nPress any key now\r\n");
}

TEST(DisplayRenderer, APlainLineAboveTheTranscriptsEndIsWrittenAgainBelowIt) {
  DisplayRenderer renderer = PlainLines();
  TextScreen screen = ScreenWith(2, 1, 7, "Counting Lines : 1");
  LineEnd(screen);
  SetCursor(screen, 4, 1);
  PrintTextLine(screen, "x");
  std::string out = Frame(renderer, screen);
  // Goes back to row 2 when the transcript has already passed row 4. Lines that are out cannot be
  // changed, so the screen is written again from row 2 on: the new count, the empty row 3 and the
  // x, which itself has not changed.
  SetCursor(screen, 2, 1);
  PrintTextLine(screen, "Counting Lines : 2");
  out += Frame(renderer, screen);
  // Row 1 is not repeated: the second part begins at the changed row, straight after the first x.
  EXPECT_EQ(out, "\r\nCounting Lines : 1\r\n\r\nx\r\nCounting Lines : 2\r\n\r\nx\r\n");
}

}  // namespace
