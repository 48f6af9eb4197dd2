// SPDX-License-Identifier: MIT
// Centring for a width of 79: trimmed blanks, half the free width in front.
#include "console/center_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The free width is what the trimmed text leaves of the width, and its half is rounded down: the
// title has 36 characters, so 79 - 36 = 43 gives 21 blanks. A text of 78 leaves 1, which gives
// none, and blanks alone count as the empty text, which gets 39.
TEST(CenterText, TrimsThenPutsHalfTheFreeWidthInFront) {
  struct {
    const char* what;
    std::string text;
    int width;
    std::string result;
  } cases[] = {
      {"the empty text", "", 79, std::string(39, ' ')},
      {"only blanks", "     ", 79, std::string(39, ' ')},
      {"the title", "Tovrane Trivia DataBase Manager v2.0", 79,
       std::string(21, ' ') + "Tovrane Trivia DataBase Manager v2.0"},
      {"the heading", "Compiling...", 79, std::string(33, ' ') + "Compiling..."},
      {"blanks at both ends are trimmed first", "   ab  ", 79, std::string(38, ' ') + "ab"},
      {"inner blanks stay", "a  b", 79, std::string(37, ' ') + "a  b"},
      {"tabs are not trimmed", "\tab\t", 79, std::string(37, ' ') + "\tab\t"},
      {"a free width of 1 adds no blank", std::string(78, 'x'), 79, std::string(78, 'x')},
      {"a free width of 2 adds one", std::string(77, 'x'), 79, " " + std::string(77, 'x')},
      {"exactly the width", std::string(79, 'x'), 79, std::string(79, 'x')},
      {"a longer text is not cut", "  " + std::string(100, 'x') + " ", 79, std::string(100, 'x')},
      {"another width", "ab", 10, "    ab"},
  };
  for (const auto& c : cases) EXPECT_EQ(CenterText(c.text, c.width), c.result) << c.what;
}

// Pins texts of fixed wording to their columns at the program's own width. The last two differ by
// one character, 59 and 58, and leave 20 and 21 free of 79; both get 10 blanks, so a rule that
// rounded up would fail on the second.
TEST(CenterText, TheFixedTextsLandInTheirColumns) {
  struct {
    std::string text;
    std::size_t leadingBlanks;
  } cases[] = {
      {"You have an incorrect number of lines in the BASEBALL.TXT file.", 8},
      {"number of lines should be evenly divisible by 7.  Please check", 8},
      {"the text file and make the necessary corrections.", 15},
      {"You have 15 lines in all which is +1 too many.  The correct", 10},
      {"You have 8 lines in all which is +1 too many.  The correct", 10},
  };
  // The blanks are counted by hand in the table instead of being worked out here, so the test does
  // not repeat the formula it checks.
  for (const auto& c : cases) {
    EXPECT_EQ(CenterText(c.text, CentringWidth), std::string(c.leadingBlanks, ' ') + c.text);
  }
}

}  // namespace
