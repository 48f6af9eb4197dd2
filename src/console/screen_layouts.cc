// SPDX-License-Identifier: MIT
#include "console/screen_layouts.h"

#include <string>

#include "console/center_text.h"
#include "console/console.h"
#include "console/integer_text.h"
#include "console/screen_texts.h"

namespace {

// The integer text without its sign position's blank (a minus sign stays).
std::string WithoutLeadingBlanks(const std::string& text) {
  return text.substr(text.find_first_not_of(' '));
}

}  // namespace

void ShowTitleScreen(Console& console) {
  console.ClearScreen();
  console.SetCursor(3, 1);
  console.SetForeground(12);
  PrintCentred(console, std::string(TitleText) + VersionText);
  console.SetForeground(15);
  PrintCentred(console, NoticeLine1);
  console.SetForeground(9);
  PrintCentred(console, NoticeLine2);
  console.SetForeground(10);  // left selected: the line counter is drawn in it
  // Shown at once, not at the next frame: the rotation that follows may take
  // a while without drawing anything.
  console.DrawFrame();
}

void ShowLineCounter(Console& console, std::int64_t count) {
  console.SetCursor(9, 32);
  console.PrintCounterLine({.label = "Counting Lines :", .number = count, .numberColour = {}});
}

void ShowCompilingHeading(Console& console) {
  console.SetCursor(11, 1);
  console.SetForeground(12);
  PrintCentred(console, "Compiling...");
  // Shown at once, with the line counter's last value above it.
  console.DrawFrame();
}

void ShowQuestionCounter(Console& console, std::int16_t number) {
  console.SetCursor(12, 34);
  console.SetForeground(14);
  // The number in white, which stays selected.
  console.PrintCounterLine({.label = "Question # : ", .number = number, .numberColour = 15});
}

void ShowLineCountError(Console& console, std::int64_t count) {
  console.SetCursor(14, 1);
  console.SetForeground(11);
  PrintCentred(console, std::string("You have an incorrect number of lines in the ") + BaseName +
                            ".TXT file.");
  // The remainder takes the sign of the count, as a truncating division gives it.
  std::string all = WithoutLeadingBlanks(IntegerText(count));
  std::string over = WithoutLeadingBlanks(IntegerText(count % 7));
  PrintCentred(console,
               "You have " + all + " lines in all which is +" + over + " too many.  The correct");
  PrintCentred(console, "number of lines should be evenly divisible by 7.  Please check");
  PrintCentred(console, "the text file and make the necessary corrections.");
  console.WaitForAnyKey();
}
