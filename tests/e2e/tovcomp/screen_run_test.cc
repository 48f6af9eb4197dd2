// SPDX-License-Identifier: MIT
// The built program on a real terminal: a pseudo-terminal whose output feeds
// libvterm, read back cell by cell, colour by colour, after the run. And the
// same texts with standard output sent to a pipe or a file, byte for byte.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "support/run_command.h"
#include "support/scratch_folder.h"
#include "support/vterm_screen.h"

namespace {

using namespace std::chrono_literals;

// The colour index that shows each PC colour the program uses on a terminal
// of 256 colours (xterm-256color): the cube colour nearest its VGA value.
constexpr int LightGrey = 145;    // PC 7, AFAFAF
constexpr int LightBlue = 63;     // PC 9, 5F5FFF
constexpr int LightGreen = 83;    // PC 10, 5FFF5F
constexpr int LightCyan = 87;     // PC 11, 5FFFFF
constexpr int LightRed = 203;     // PC 12, FF5F5F
constexpr int Yellow = 227;       // PC 14, FFFF5F
constexpr int BrightWhite = 231;  // PC 15, FFFFFF
constexpr int Black = 16;         // PC 0, the background

std::string Sample() {
  std::ifstream in(std::string(TOVCOMP_SAMPLES) + "/BASEBALL.TXT", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// `lines` source lines, seven to a question.
std::string Source(int lines) {
  std::string bytes;
  for (int i = 0; i < lines; ++i) {
    int line = i % 7;
    bytes += line == 6
                 ? "2"
                 : "Question " + std::to_string(i / 7 + 1) + " line " + std::to_string(line + 1);
    bytes += "\r\n";
  }
  return bytes;
}

std::string CentredLine(const std::string& text) {
  return std::string((79 - text.size()) / 2, ' ') + text;
}

// The title block's texts as the operator reads them, and the columns they
// are centred at, written out by hand rather than taken from the program.
constexpr char TitleText[] = "Tovrane Trivia DataBase Manager v2.0";  // from column 22
constexpr char Notice1[] = "Builds TOVRANE.DAT from the questions in BASEBALL.TXT";  // 14
constexpr char Notice2[] = "Press F10 at any time to stop";                          // 26
constexpr int Notice1Column = 14;
constexpr int Notice2Column = 26;

std::string Title() {
  return TitleText;
}

class ScreenRun : public testing::Test {
 protected:
  void Start(const std::vector<std::string>& settings = {"TERM=xterm-256color"}) {
    term_.Spawn(folder_.Path(), VtermScreen::Environment(settings));
  }
  // The cells of `text` at row, column have the character and the colour.
  void ExpectText(int row, int column, const std::string& text, int colour) {
    EXPECT_EQ(term_.RowText(row).substr(static_cast<std::size_t>(column - 1), text.size()), text)
        << "row " << row << "\n"
        << term_.ScreenText();
    for (int c = column; c < column + static_cast<int>(text.size()); ++c) {
      VtermCell cell = term_.Cell(row, c);
      ASSERT_TRUE(cell.foregroundIndexed) << "row " << row << " column " << c;
      EXPECT_EQ(cell.foregroundIndex, colour) << "row " << row << " column " << c;
      EXPECT_EQ(cell.backgroundIndex, Black) << "row " << row << " column " << c;
      EXPECT_FALSE(cell.blink);
    }
  }
  // A row with nothing but `text` from `column`.
  void ExpectOnlyText(int row, int column, const std::string& text, int colour) {
    std::string expected = std::string(static_cast<std::size_t>(column - 1), ' ') + text;
    expected.resize(80, ' ');
    EXPECT_EQ(term_.RowText(row), expected) << "row " << row << "\n" << term_.ScreenText();
    ExpectText(row, column, text, colour);
  }
  void ExpectBlankRow(int row) {
    EXPECT_EQ(term_.RowText(row), std::string(80, ' ')) << "row " << row << "\n"
                                                        << term_.ScreenText();
  }
  void ExpectTitleBlock() {
    ExpectBlankRow(1);
    ExpectBlankRow(2);
    ExpectOnlyText(3, 22, Title(), LightRed);
    ExpectOnlyText(4, Notice1Column, Notice1, BrightWhite);
    ExpectOnlyText(5, Notice2Column, Notice2, LightBlue);
  }
  void ExpectCursorShownAt(int row, int column) {
    EXPECT_TRUE(term_.CursorVisible());
    EXPECT_EQ(term_.CursorRow(), row);
    EXPECT_EQ(term_.CursorColumn(), column);
    EXPECT_FALSE(term_.AltScreenUsed()) << "the text stays on the main screen";
  }

  ScratchFolder folder_;
  VtermScreen term_;
};

TEST_F(ScreenRun, AWholeRunLeavesTheScreenCellForCell) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  std::string sample = Sample();
  if (sample.empty()) sample = Source(210);
  folder_.Write("BASEBALL.TXT", sample);
  Start();
  int status = term_.WaitForExit();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ExpectTitleBlock();
  for (int row : {6, 7, 8, 10}) ExpectBlankRow(row);
  ExpectOnlyText(9, 32, "Counting Lines : 210 ", LightGreen);
  ExpectOnlyText(11, 34, "Compiling...", LightRed);
  ExpectText(12, 34, "Question # : ", Yellow);
  ExpectText(12, 47, " 30 ", BrightWhite);
  for (int row = 13; row <= 25; ++row) ExpectBlankRow(row);
  // The cleared screen is light grey on black, the whole grid.
  EXPECT_EQ(term_.Cell(25, 80).foregroundIndex, LightGrey);
  EXPECT_EQ(term_.Cell(25, 80).backgroundIndex, Black);
  ExpectCursorShownAt(13, 1);
  EXPECT_EQ(term_.LinesScrolledOff(), 0);
}

TEST_F(ScreenRun, TheLineCountErrorWaitsForAKey) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  folder_.Write("BASEBALL.TXT", Source(8));
  Start();
  ASSERT_TRUE(term_.WaitForText(17, "the text file and make the necessary corrections.", 16))
      << term_.ScreenText();
  term_.Settle(300ms);
  EXPECT_TRUE(term_.Pump()) << "still waiting for a key";
  ExpectTitleBlock();
  ExpectOnlyText(9, 32, "Counting Lines : 8 ", LightGreen);
  ExpectBlankRow(11);
  ExpectBlankRow(12);
  ExpectOnlyText(14, 9, "You have an incorrect number of lines in the BASEBALL.TXT file.",
                 LightCyan);
  ExpectOnlyText(15, 11, "You have 8 lines in all which is +1 too many.  The correct", LightCyan);
  ExpectOnlyText(16, 9, "number of lines should be evenly divisible by 7.  Please check",
                 LightCyan);
  ExpectOnlyText(17, 16, "the text file and make the necessary corrections.", LightCyan);
  EXPECT_FALSE(term_.CursorVisible()) << "hidden while the run waits";
  term_.Send("x");
  int status = term_.WaitForExit();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  ExpectOnlyText(17, 16, "the text file and make the necessary corrections.", LightCyan);
  ExpectCursorShownAt(18, 1);
  EXPECT_FALSE(folder_.Exists("TOVRANE.DAT"));
}

TEST_F(ScreenRun, AMissingSourceIsReportedBelowTheTitleBlock) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  Start();
  ASSERT_TRUE(term_.WaitForText(7, "File not found", 1)) << term_.ScreenText();
  term_.Settle(300ms);
  term_.Send("x");  // the key prompt's key, if it waits for one
  int status = term_.WaitForExit();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 255);
  ExpectTitleBlock();
  ExpectBlankRow(6);
  std::string report = term_.RowText(7);
  EXPECT_TRUE(std::regex_match(report, std::regex("File not found in module TOVCOMP  at address "
                                                  "[0-9A-F]{4}:[0-9A-F]{4} *")))
      << "[" << report << "]";
  // Plain output sets no colour: the report keeps the blank row's light grey.
  ExpectText(7, 1, "File not found", LightGrey);
  ExpectBlankRow(8);
  EXPECT_TRUE(term_.CursorVisible());
  EXPECT_FALSE(term_.AltScreenUsed());
}

TEST_F(ScreenRun, TrueColourAndNoColourAreHonoured) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  folder_.Write("BASEBALL.TXT", Source(7));
  Start({"TERM=xterm-256color", "COLORTERM=truecolor"});
  ASSERT_EQ(WEXITSTATUS(term_.WaitForExit()), 0);
  VtermCell title = term_.Cell(3, 22);
  ASSERT_TRUE(title.foregroundRgb);
  EXPECT_EQ(title.red, 0xFF);  // VGA light red FF5555
  EXPECT_EQ(title.green, 0x55);
  EXPECT_EQ(title.blue, 0x55);
  VtermCell counter = term_.Cell(12, 48);
  EXPECT_EQ(counter.character, U'1');
  EXPECT_TRUE(counter.foregroundRgb && counter.red == 0xFF && counter.green == 0xFF &&
              counter.blue == 0xFF);

  ScratchFolder plainFolder;
  plainFolder.Write("BASEBALL.TXT", Source(7));
  VtermScreen plain;
  plain.Spawn(plainFolder.Path(),
              VtermScreen::Environment({"TERM=xterm", "COLORTERM=truecolor", "NO_COLOR=1"}));
  ASSERT_EQ(WEXITSTATUS(plain.WaitForExit()), 0);
  EXPECT_EQ(plain.RowText(3).substr(21, 36), Title());
  EXPECT_TRUE(plain.Cell(3, 22).foregroundDefault);
  EXPECT_TRUE(plain.Cell(12, 48).foregroundDefault);
  EXPECT_EQ(plain.Output().find("\x1b[0;9"), std::string::npos);
  EXPECT_EQ(plain.Output().find("38;2"), std::string::npos);
}

TEST_F(ScreenRun, TheTerminalDatabaseDecidesHowTheScreenIsDrawn) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  // The ANSI palette index of light red (PC 12) and light blue (PC 9); -1:
  // plain lines, no escape sequence at all.
  struct {
    const char* term;
    int lightRed;
    int lightBlue;
  } cases[] = {
      {"xterm", 9, 12},  // 8 colours in its entry: the 16 palette colours
      {"Eterm", 9, 12},  // cup in its entry, though its name is of no usual family
      {"Eterm-color", 9, 12},
      {"linux", 9, 12},
      {"rxvt-unicode-256color", LightRed, LightBlue},
      {"vt52", -1, -1},  // cup, but ESC Y: not what the screen sends
      {"no-such-terminal-here", -1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    ScratchFolder folder;
    folder.Write("BASEBALL.TXT", Source(7));
    VtermScreen term;
    term.Spawn(folder.Path(), VtermScreen::Environment({std::string("TERM=") + c.term}));
    ASSERT_EQ(WEXITSTATUS(term.WaitForExit()), 0);
    EXPECT_EQ(term.RowText(3).substr(21, 36), Title()) << term.ScreenText();
    if (c.lightRed < 0) {
      EXPECT_EQ(term.Output().find('\x1b'), std::string::npos);
      continue;
    }
    EXPECT_EQ(term.Cell(3, 22).foregroundIndex, c.lightRed);
    VtermCell notice = term.Cell(5, Notice2Column);
    EXPECT_EQ(notice.foregroundIndex, c.lightBlue);
    EXPECT_TRUE(term.CursorVisible());
    EXPECT_EQ(term.CursorRow(), 13);
  }
}

TEST_F(ScreenRun, ADumbTerminalGetsPlainLinesAndNoEscapeSequence) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  folder_.Write("BASEBALL.TXT", Source(14));
  Start({"TERM=dumb"});
  ASSERT_EQ(WEXITSTATUS(term_.WaitForExit()), 0);
  EXPECT_EQ(term_.Output().find('\x1b'), std::string::npos) << term_.Output();
  // The transcript reproduces the screen's rows from the top.
  EXPECT_EQ(term_.RowText(3).substr(21, 36), Title());
  EXPECT_EQ(term_.RowText(9).substr(31, 19), "Counting Lines : 14");
  EXPECT_EQ(term_.RowText(11).substr(33, 12), "Compiling...");
  EXPECT_EQ(term_.RowText(12).substr(33, 15), "Question # :  2");
  EXPECT_EQ(term_.CursorRow(), 13);
  EXPECT_EQ(term_.CursorColumn(), 1);
}

TEST_F(ScreenRun, ASmallTerminalShowsWhatFitsAndAResizeRedrawsEverything) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  VtermScreen small(16, 50);
  folder_.Write("BASEBALL.TXT", Source(8));
  small.Spawn(folder_.Path(), VtermScreen::Environment({"TERM=xterm-256color"}));
  ASSERT_TRUE(small.WaitForText(9, "Counting Lines : 8", 32)) << small.ScreenText();
  ASSERT_TRUE(small.WaitForText(14, "You have an incorrect number of lines in", 9))
      << small.ScreenText();
  small.Settle(300ms);
  EXPECT_EQ(small.LinesScrolledOff(), 0);
  // Rows and columns past the terminal's edge are left out, not wrapped.
  EXPECT_EQ(small.RowText(3).substr(21), "Tovrane Trivia DataBase Manag");
  EXPECT_EQ(small.RowText(16), std::string(8, ' ') + "number of lines should be evenly divisible");
  small.Resize(25, 80);
  ASSERT_TRUE(
      small.WaitForText(17, "the text file and make the necessary corrections.", 16, 5000ms))
      << small.ScreenText();
  EXPECT_EQ(small.RowText(3).substr(21, 36), Title());
  small.Send("x");
  EXPECT_EQ(WEXITSTATUS(small.WaitForExit()), 0);
  EXPECT_EQ(small.LinesScrolledOff(), 0);
}

TEST_F(ScreenRun, WithStandardOutputInAFileTheTextsGoThereAndTheTerminalIsOnlyCleared) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  folder_.Write("BASEBALL.TXT", Source(7));
  term_.Spawn(folder_.Path(), VtermScreen::Environment({"TERM=xterm-256color"}), "/bin/sh",
              {"-c", std::string("exec '") + TOVCOMP_BINARY + "' > out.txt"});
  ASSERT_EQ(WEXITSTATUS(term_.WaitForExit()), 0);
  std::string expected =
      CentredLine(Title()) + "\r\n" + CentredLine(Notice1) + "\r\n" + CentredLine(Notice2) + "\r\n";
  for (int n = 1; n <= 7; ++n) expected += "Counting Lines : " + std::to_string(n) + " \r\n";
  expected += CentredLine("Compiling...") + "\r\nQuestion # :  1 \r\n";
  EXPECT_EQ(folder_.Read("out.txt"), expected);
  // The display was cleared and its cursor placed, as on the PC.
  for (int row = 1; row <= 25; ++row) ExpectBlankRow(row);
  ExpectCursorShownAt(12, 34);
}

// Standard output a pipe, no controlling terminal: exact bytes.

std::string TitleBytes() {
  return CentredLine(Title()) + "\r\n" + CentredLine(Notice1) + "\r\n" + CentredLine(Notice2) +
         "\r\n";
}

std::string CounterBytes(int lines) {
  std::string bytes;
  for (int n = 1; n <= lines; ++n) bytes += "Counting Lines : " + std::to_string(n) + " \r\n";
  return bytes;
}

TEST(RedirectedRun, AWholeRunWritesEveryTextWithCrLf) {
  ScratchFolder folder;
  folder.Write("BASEBALL.TXT", Source(14));
  CommandResult run = RunTovcomp(folder.Path());
  EXPECT_EQ(run.status, 0);
  std::string expected = TitleBytes() + CounterBytes(14) + std::string(33, ' ') +
                         "Compiling...\r\n" + "Question # :  1 \r\n" + "Question # :  2 \r\n";
  EXPECT_EQ(run.output, expected);
  EXPECT_EQ(run.errors, "");
}

TEST(RedirectedRun, TheLineCountErrorEndsAtTheEndOfStandardInput) {
  ScratchFolder folder;
  folder.Write("BASEBALL.TXT", Source(8));
  CommandResult run = RunTovcomp(folder.Path());  // standard input is empty
  EXPECT_EQ(run.status, 0);
  std::string expected =
      TitleBytes() + CounterBytes(8) + std::string(8, ' ') +
      "You have an incorrect number of lines in the BASEBALL.TXT file.\r\n" + std::string(10, ' ') +
      "You have 8 lines in all which is +1 too many.  The correct\r\n" + std::string(8, ' ') +
      "number of lines should be evenly divisible by 7.  Please check\r\n" + std::string(15, ' ') +
      "the text file and make the necessary corrections.\r\n";
  EXPECT_EQ(run.output, expected);
}

TEST(RedirectedRun, OneByteOfStandardInputEndsTheLineCountError) {
  ScratchFolder folder;
  folder.Write("BASEBALL.TXT", Source(15));
  CommandResult run = RunCommand({TovcompBinary()}, folder.Path(), "k");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.output.find(std::string(10, ' ') +
                            "You have 15 lines in all which is +1 too many.  The correct\r\n"),
            std::string::npos)
      << run.output;
}

TEST(RedirectedRun, AMissingSourceWritesTheReportAndNoPrompt) {
  ScratchFolder folder;
  CommandResult run = RunTovcomp(folder.Path());
  EXPECT_EQ(run.status, 255);
  EXPECT_TRUE(std::regex_match(
      run.output, std::regex(std::regex_replace(TitleBytes(), std::regex("[.]"), "\\.") +
                             "\r\nFile not found in module TOVCOMP  at address "
                             "[0-9A-F]{4}:[0-9A-F]{4}\r\n")))
      << run.output;
}

TEST(RedirectedRun, AFailingStandardOutputIsIgnored) {
  struct {
    const char* what;
    const char* script;
  } cases[] = {
      // The reader is gone before the first write: EPIPE, and no SIGPIPE
      // (which the test's own process ignores, and so would pass on).
      {"a pipe nobody reads",
       "{ sleep 0.3; env --default-signal=PIPE \"$0\"; echo $? > status; } | true"},
      {"a closed standard output", "\"$0\" >&-; echo $? > status"},
      {"a full device", "\"$0\" > /dev/full; echo $? > status"},
  };
  for (const auto& c : cases) {
    ScratchFolder folder;
    folder.Write("BASEBALL.TXT", Source(14));
    CommandResult run = RunCommand({"/bin/sh", "-c", c.script, TOVCOMP_BINARY}, folder.Path());
    EXPECT_EQ(run.status, 0) << c.what;
    EXPECT_EQ(folder.Read("status"), "0\n") << c.what;
    EXPECT_EQ(folder.Read("TOVRANE.DAT").size(), 2 * 327u) << c.what;
  }
}

// Frames are paced, not drawn per line: one frame for each counter value
// would take at least a cursor move and a digit, 5 bytes a line.
TEST(ScreenRunPacing, TheLargestSourceIsDrawnInFramesNotLineByLine) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  ScratchFolder folder;
  folder.Write("BASEBALL.TXT", Source(32767));
  VtermScreen term;
  term.Spawn(folder.Path(), VtermScreen::Environment({"TERM=xterm-256color"}));
  EXPECT_EQ(WEXITSTATUS(term.WaitForExit(60000ms)), 0);
  EXPECT_EQ(term.RowText(12).substr(33, 19), "Question # :  4681 ");
  EXPECT_EQ(term.RowText(9).substr(31, 23), "Counting Lines : 32767 ");
  EXPECT_LT(term.Output().size(), 32767u * 5) << "a frame for every line?";
}

}  // namespace
