// SPDX-License-Identifier: MIT
// The program's layouts, checked on the screen model (standard output the
// console) and on the bytes of a redirected standard output.
#include "console/screen_layouts.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "console/center_text.h"
#include "console/console.h"
#include "platform/base/abort_key.h"
#include "platform/base/run_stop.h"
#include "platform/terminal/console_facts.h"
#include "platform/terminal/key_queue.h"

namespace {

std::string Centred(const std::string& text, std::size_t leadingBlanks) {
  return std::string(leadingBlanks, ' ') + text;
}

// A console whose prints go into the model (standard output the console),
// with nothing drawn anywhere.
class ScreenLayouts : public testing::Test {
 protected:
  void TearDown() override { DiscardQueuedKeys(); }

  // A fresh console; standard input is the console when `keysFromConsole`.
  void Reset(bool keysFromConsole = false) {
    console_.reset();
    console_.emplace(ConsoleFacts{keysFromConsole, true}, Drawing::ModelOnly);
  }
  Console& console() { return *console_; }
  const TextScreen& Screen() const { return console_->Screen(); }

  std::string Row(int row, int column = 1, int length = Width) const {
    std::string text;
    for (int c = column; c < column + length; ++c)
      text += static_cast<char>(CellAt(Screen(), row, c).character);
    return text;
  }
  // The attribute every cell of the range has, or -1 when they differ.
  int Attribute(int row, int column, int length) const {
    int attribute = CellAt(Screen(), row, column).attribute;
    for (int c = column; c < column + length; ++c) {
      if (CellAt(Screen(), row, c).attribute != attribute) return -1;
    }
    return attribute;
  }
  void ExpectBlankRow(int row, int attribute = 0x07) const {
    EXPECT_EQ(Row(row), std::string(Width, ' ')) << "row " << row;
    EXPECT_EQ(Attribute(row, 1, Width), attribute) << "row " << row;
  }
  // The row holds `text` from `column` and blanks around it.
  void ExpectRow(int row, int column, const std::string& text) const {
    std::string expected = std::string(static_cast<std::size_t>(column - 1), ' ') + text;
    expected.resize(Width, ' ');
    EXPECT_EQ(Row(row), expected) << "row " << row;
  }

  AbortKeyTrap trap_;
  std::optional<Console> console_{std::in_place, ConsoleFacts{false, true}, Drawing::ModelOnly};
};

TEST_F(ScreenLayouts, TheTitleBlockStandsOnRows3To5InItsColours) {
  // Whatever was on the screen before goes, in whatever colour it had.
  console().SetForeground(30);
  console().PrintText(std::string(Width * WindowBottom - 1, '#'));
  console().SetCursor(Height, 1);
  console().PrintText(std::string(Width - 1, '#'));
  console().SetForeground(7);
  ShowTitleScreen(console());
  ExpectBlankRow(1);
  ExpectBlankRow(2);
  ExpectRow(3, 22, "Tovrane Trivia DataBase Manager v2.0");  // columns 22 to 57
  // The centring blanks are written too, in the line's colour.
  EXPECT_EQ(Attribute(3, 1, 57), 0x0C);
  EXPECT_EQ(Attribute(3, 58, 23), 0x07);
  ExpectRow(4, 14, "Builds TOVRANE.DAT from the questions in BASEBALL.TXT");  // 53 wide
  EXPECT_EQ(CellAt(Screen(), 4, 14).attribute, 0x0F);
  ExpectRow(5, 26, "Press F10 at any time to stop");  // 29 wide
  EXPECT_EQ(CellAt(Screen(), 5, 26).attribute, 0x09);
  for (int row = 6; row <= Height; ++row) ExpectBlankRow(row);
  EXPECT_EQ(Screen().cursorRow, 6);
  EXPECT_EQ(Screen().cursorColumn, 1);
  EXPECT_EQ(Screen().foreground, 10) << "left selected for the line counter";
  EXPECT_EQ(Screen().textAttribute, 0x0A);
}

TEST_F(ScreenLayouts, TheLineCounterOverwritesItselfOnRow9) {
  ShowTitleScreen(console());
  ShowLineCounter(console(), 7);
  // From column 32: the 16-character label, a blank, the digit, a blank.
  EXPECT_EQ(Row(9, 32, 20), "Counting Lines : 7  ");
  EXPECT_EQ(Attribute(9, 32, 19), 0x0A);
  EXPECT_EQ(Screen().cursorRow, 10);
  EXPECT_EQ(Screen().cursorColumn, 1);
  for (int n = 8; n <= 10; ++n) ShowLineCounter(console(), n);
  ExpectRow(9, 32, "Counting Lines : 10 ");
  ShowLineCounter(console(), 32768);  // a count past the 16-bit range is shown as it is
  ExpectRow(9, 32, "Counting Lines : 32768 ");
  ExpectBlankRow(10);
}

TEST_F(ScreenLayouts, TheHeadingAndTheQuestionCounter) {
  ShowTitleScreen(console());
  ShowLineCounter(console(), 14);
  ShowCompilingHeading(console());
  ExpectRow(11, 34, "Compiling...");  // columns 34 to 45
  EXPECT_EQ(Attribute(11, 1, 45), 0x0C);
  EXPECT_EQ(Screen().cursorRow, 12);
  ShowQuestionCounter(console(), 1);
  ExpectRow(12, 34, "Question # :  1 ");
  EXPECT_EQ(Attribute(12, 34, 13), 0x0E);  // the label fills columns 34 to 46
  EXPECT_EQ(Attribute(12, 47, 3), 0x0F);   // blank, digit, blank
  EXPECT_EQ(CellAt(Screen(), 12, 48).character, '1');
  ShowQuestionCounter(console(), 2);
  ExpectRow(12, 34, "Question # :  2 ");
  EXPECT_EQ(Screen().foreground, 15) << "stays selected";
  EXPECT_EQ(Screen().cursorRow, 13);
  EXPECT_EQ(Screen().cursorColumn, 1);
  ShowQuestionCounter(console(), -32768);  // the number wraps with no range test
  ExpectRow(12, 34, "Question # : -32768 ");
}

TEST_F(ScreenLayouts, TheLineCountErrorBlockWaitsForAKeyAndEndsTheRun) {
  struct {
    std::int64_t count;
    std::string second;
    std::size_t secondBlanks;
  } cases[] = {
      {8, "You have 8 lines in all which is +1 too many.  The correct", 10},
      {13, "You have 13 lines in all which is +6 too many.  The correct", 10},
      {15, "You have 15 lines in all which is +1 too many.  The correct", 10},
      {1, "You have 1 lines in all which is +1 too many.  The correct", 10},
      // A negative count keeps its sign, and so does its remainder.
      {-9, "You have -9 lines in all which is +-2 too many.  The correct", 9},
      {32769, "You have 32769 lines in all which is +2 too many.  The correct", 8},
  };
  for (const auto& c : cases) {
    Reset(true);
    ShowTitleScreen(console());
    ShowLineCounter(console(), c.count);
    QueueKey(KeyPress{{'x', 0}, 1});
    ShowLineCountError(console(), c.count);  // returns once the key is taken
    ExpectRow(14, 9, "You have an incorrect number of lines in the BASEBALL.TXT file.");
    EXPECT_EQ(Row(15), Centred(c.second, c.secondBlanks) +
                           std::string(80 - c.secondBlanks - c.second.size(), ' '));
    ExpectRow(16, 9, "number of lines should be evenly divisible by 7.  Please check");
    ExpectRow(17, 16, "the text file and make the necessary corrections.");
    for (int row = 14; row <= 17; ++row) EXPECT_EQ(CellAt(Screen(), row, 20).attribute, 0x0B);
    EXPECT_EQ(Screen().cursorRow, 18);
    EXPECT_EQ(Screen().cursorColumn, 1);
    KeyPress left{};
    EXPECT_FALSE(TakeQueuedKey(left)) << "the key was taken by the wait";
  }
}

TEST_F(ScreenLayouts, AnExtendedKeyEndsTheWaitToo) {
  Reset(true);
  QueueKey(KeyPress{{0, 59}, 2});  // F1
  ShowLineCountError(console(), 8);
  KeyPress left{};
  EXPECT_FALSE(TakeQueuedKey(left));
}

TEST_F(ScreenLayouts, F10TakenWhileTheErrorBlockWaitsEndsTheRun) {
  Reset(true);
  ArmAbortKey();
  ShowTitleScreen(console());
  RecordAbortKeyPress();  // as the keyboard watch does; no key is queued
  EXPECT_THROW(ShowLineCountError(console(), 8), AbortKeyTaken);
}

// What a console shows after a run of counter updates: the bytes sent to
// standard output and the model.
struct CounterShown {
  std::string bytes;
  TextScreen screen;
};

struct CounterUpdates {
  int column;  // where the cursor, and redirected output, stand
  std::int64_t numbers[3];
  bool redirected;
  bool coloured;  // the number in a colour of its own
};

// The updates made as the label's PrintText, the colour and PrintIntegerLine,
// or as the counter's one operation.
CounterShown ShowCounters(const CounterUpdates& updates, bool oneOperation) {
  testing::internal::CaptureStdout();
  CounterShown shown;
  {
    Console console(ConsoleFacts{false, !updates.redirected}, Drawing::ModelOnly);
    console.ClearScreen();
    // Redirected output's column is where the bytes printed so far end.
    if (updates.column > 1) {
      console.PrintText(std::string(static_cast<std::size_t>(updates.column - 1), '.'));
    }
    console.SetCursor(9, static_cast<std::int16_t>(updates.column));
    console.SetForeground(10);
    std::optional<std::int16_t> colour;
    if (updates.coloured) colour = 15;
    for (std::int64_t n : updates.numbers) {
      if (oneOperation) {
        console.PrintCounterLine(
            {.label = "Counting Lines :", .number = n, .numberColour = colour});
        continue;
      }
      console.PrintText("Counting Lines :");
      if (colour) console.SetForeground(*colour);
      console.PrintIntegerLine(n);
    }
    console.Refresh();
    shown.screen = console.Screen();
  }
  shown.bytes = testing::internal::GetCapturedStdout();
  return shown;
}

// The first row and column where two screens differ in a cell, or 0.
int FirstDifferentCell(const TextScreen& a, const TextScreen& b) {
  for (int row = 1; row <= Height; ++row) {
    for (int column = 1; column <= Width; ++column) {
      const ScreenCell& x = CellAt(a, row, column);
      const ScreenCell& y = CellAt(b, row, column);
      if (x.character != y.character || x.attribute != y.attribute) return row * 100 + column;
    }
  }
  return 0;
}

// A counter's one operation prints what the label's PrintText, the colour and
// PrintIntegerLine print, on the screen and redirected, where the two fit
// into the row together and where they do not.
TEST_F(ScreenLayouts, ACounterLineIsTheLabelThenTheIntegerLine) {
  struct {
    int column;
    std::int64_t numbers[3];
    const char* what;
  } cases[] = {
      {32, {1, 2, 3}, "the line counter's place"},
      {62, {9, 10, 11}, "both fit up to the last column"},
      {63, {99, 100, 101}, "the number no longer fits after the label"},
      {70, {5, 6, 7}, "the label does not fit either"},
      {1, {-2, -1, 0}, "from column 1"},
  };
  console_.reset();
  for (const auto& c : cases) {
    for (bool redirected : {false, true}) {
      for (bool coloured : {false, true}) {
        CounterUpdates updates{
            c.column, {c.numbers[0], c.numbers[1], c.numbers[2]}, redirected, coloured};
        CounterShown apart = ShowCounters(updates, false);
        CounterShown together = ShowCounters(updates, true);
        std::string what = std::string(c.what) + (redirected ? ", redirected" : ", on the screen") +
                           (coloured ? ", the number in its colour" : "");
        EXPECT_EQ(together.bytes, apart.bytes) << what;
        EXPECT_EQ(together.screen.cursorRow, apart.screen.cursorRow) << what;
        EXPECT_EQ(together.screen.cursorColumn, apart.screen.cursorColumn) << what;
        EXPECT_EQ(together.screen.foreground, apart.screen.foreground) << what;
        EXPECT_EQ(FirstDifferentCell(together.screen, apart.screen), 0)
            << what << ": row * 100 + column of the first cell that differs";
      }
    }
  }
}

TEST_F(ScreenLayouts, RedirectedOutputGetsTheTextsAndTheDisplayTheRest) {
  console_.reset();
  testing::internal::CaptureStdout();
  console_.emplace(ConsoleFacts{false, false}, Drawing::ModelOnly);
  ShowTitleScreen(console());
  ShowLineCounter(console(), 1);
  ShowLineCounter(console(), 2);
  ShowCompilingHeading(console());
  ShowQuestionCounter(console(), 1);
  std::string expected;
  expected += std::string(21, ' ') + "Tovrane Trivia DataBase Manager v2.0\r\n";
  expected += std::string(13, ' ') + "Builds TOVRANE.DAT from the questions in BASEBALL.TXT\r\n";
  expected += std::string(25, ' ') + "Press F10 at any time to stop\r\n";
  expected += "Counting Lines : 1 \r\n";
  expected += "Counting Lines : 2 \r\n";
  expected += std::string(33, ' ') + "Compiling...\r\n";
  expected += "Question # :  1 \r\n";
  console().Refresh();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), expected);
  // Clearing, placing the cursor and choosing colours still act on the display.
  for (int row = 1; row <= Height; ++row) ExpectBlankRow(row);
  EXPECT_EQ(Screen().cursorRow, 12);
  EXPECT_EQ(Screen().cursorColumn, 34);
  EXPECT_EQ(Screen().foreground, 15);
}

}  // namespace
