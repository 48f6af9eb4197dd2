// SPDX-License-Identifier: MIT
// The prints when standard output is not the console: exact bytes with CR LF
// line ends, and the fit rule on a column counter.
#include "console/redirected_output.h"

#include <gtest/gtest.h>

#include <string>

#include "console/print_lines.h"

namespace {

TEST(RedirectedOutput, LineEndsAreCarriageReturnAndLineFeed) {
  struct {
    const char* what;
    std::string text;
    std::string bytes;
  } cases[] = {
      {"a plain text", "abc", "abc\r\n"},
      {"LF alone becomes CR LF", "a\nb", "a\r\nb\r\n"},
      {"CR alone becomes CR LF", "a\rb", "a\r\nb\r\n"},
      {"CR LF becomes two line ends", "a\r\nb", "a\r\n\r\nb\r\n"},
      {"other control bytes go out unchanged", std::string("\a\t\x0b\x0c\x1b\0", 6),
       std::string("\a\t\x0b\x0c\x1b\0\r\n", 8)},
      {"high bytes go out unchanged", "\x80\xff", "\x80\xff\r\n"},
      {"an empty text is only the line end", "", "\r\n"},
  };
  for (const auto& c : cases) {
    RedirectedOutput out;
    PrintTextLine(out, c.text);
    EXPECT_EQ(out.pending.Bytes(), c.bytes) << c.what;
    EXPECT_EQ(out.column, 1) << c.what;
  }
}

TEST(RedirectedOutput, TheColumnCounterFollowsTheBytes) {
  struct {
    const char* what;
    std::string text;
    int column;
  } cases[] = {
      {"one per byte", "abcd", 5},
      {"a tab jumps to the next 8k+1", "a\t", 9},
      {"a tab at 9 jumps to 17", "12345678\t", 17},
      {"a tab at 1 jumps to 9", "\t", 9},
      {"a tab at 8 jumps to 9, not past it", "1234567\t", 9},
      {"a tab at 16 jumps to 17", std::string(15, 'x') + "\t", 17},
      {"a tab at 17 jumps to 25", std::string(16, 'x') + "\t", 25},
      {"two tabs", "\t\t", 17},
      {"a tab at 80 jumps to 81", std::string(79, 'x') + "\t", 81},
      {"a tab after a line end counts from 1", "abc\n1234567\t", 9},
      {"11 returns to 1", "ab\x0b", 1},
      {"12 returns to 1",
       "ab\x0c"
       "c",
       2},
      {"no wrap at 80", std::string(100, 'x'), 101},
  };
  for (const auto& c : cases) {
    RedirectedOutput out;
    PrintText(out, c.text);
    EXPECT_EQ(out.column, c.column) << c.what;
  }
}

TEST(RedirectedOutput, TheFitRuleStillApplies) {
  RedirectedOutput out;
  PrintText(out, std::string(75, '.'));
  PrintText(out, "0123456789");  // 10 into 5 free columns: a line end first
  EXPECT_EQ(out.pending.Bytes(), std::string(75, '.') + "\r\n0123456789");
  EXPECT_EQ(out.column, 11);

  RedirectedOutput fits;
  PrintText(fits, std::string(70, '.'));
  PrintText(fits, "0123456789");  // exactly fits: column 81 afterwards
  EXPECT_EQ(fits.pending.Bytes(), std::string(70, '.') + "0123456789");
  PrintText(fits, "z");  // the row is full
  EXPECT_EQ(fits.pending.Bytes(), std::string(80, '.').replace(70, 10, "0123456789") + "\r\nz");

  RedirectedOutput wide;
  PrintText(wide, std::string(100, 'w'));
  PrintIntegerLine(wide, 5);  // past column 80 nothing fits any more
  EXPECT_EQ(wide.pending.Bytes(), std::string(100, 'w') + "\r\n 5 \r\n");

  RedirectedOutput first;
  PrintText(first, std::string(90, 'f'));  // from column 1: no line end first
  EXPECT_EQ(first.pending.Bytes(), std::string(90, 'f'));
}

TEST(RedirectedOutput, AnIntegerLineIsTheNumberAndOneBlank) {
  RedirectedOutput out;
  PrintText(out, "Counting Lines :");
  PrintIntegerLine(out, 8);
  PrintIntegerLine(out, -32768);
  EXPECT_EQ(out.pending.Bytes(), "Counting Lines : 8 \r\n-32768 \r\n");
}

// The column a tab reaches is where the fit rule then counts from.
TEST(RedirectedOutput, TheFitRuleCountsFromWhereATabEnds) {
  RedirectedOutput fits;
  PrintText(fits, "1234567\t");  // from column 8 to 9: 72 columns left
  PrintText(fits, std::string(72, 'f'));
  EXPECT_EQ(fits.pending.Bytes(), "1234567\t" + std::string(72, 'f'));

  RedirectedOutput past;
  PrintText(past, "1234567\t");
  PrintText(past, std::string(73, 'p'));  // one more than is left: a line end first
  EXPECT_EQ(past.pending.Bytes(), "1234567\t\r\n" + std::string(73, 'p'));

  RedirectedOutput written;
  WritePlainText(written, "1234567\t");  // plain output counts its tabs alike
  EXPECT_EQ(written.column, 9);
}

TEST(RedirectedOutput, PlainTextGoesOutByteForByte) {
  RedirectedOutput out;
  WritePlainText(out, "\r\nFile not found\r\n");
  EXPECT_EQ(out.pending.Bytes(), "\r\nFile not found\r\n");
  EXPECT_EQ(out.column, 1);
  WritePlainText(out, "Press");
  EXPECT_EQ(out.column, 6);
}

}  // namespace
