#include "console/screen_layouts.h"

#include <string>

#include "console/center_text.h"
#include "console/console_output.h"
#include "console/console_screen.h"
#include "console/display.h"
#include "console/integer_text.h"
#include "console/poll_key.h"
#include "driver/abort_key.h"
#include "driver/end_of_run.h"
#include "driver/program_texts.h"
#include "platform/key_queue.h"

namespace {

// The integer text without its sign position's blank (a minus sign stays).
std::string WithoutLeadingBlanks(const std::string& text) {
  return text.substr(text.find_first_not_of(' '));
}

}  // namespace

void ShowTitleScreen() {
  CheckAbortKey();
  ClearScreen();
  CheckAbortKey();
  SetCursor(3, 1);
  CheckAbortKey();
  SetForeground(12);
  CheckAbortKey();
  PrintCentred(std::string(TitleText) + VersionText);
  CheckAbortKey();
  SetForeground(15);
  CheckAbortKey();
  PrintCentred(NoticeLine1);
  CheckAbortKey();
  SetForeground(9);
  CheckAbortKey();
  PrintCentred(NoticeLine2);
  CheckAbortKey();
  SetForeground(10);  // left selected: the line counter is drawn in it
  CheckAbortKey();
  // Shown at once, not at the next frame: the rotation that follows may take
  // a while without drawing anything.
  DrawDisplayFrame();
}

void ShowLineCounter(std::int64_t count) {
  CheckAbortKey();
  SetCursor(9, 32);
  CheckAbortKey();
  PrintText("Counting Lines :");
  CheckAbortKey();
  PrintIntegerLine(count);
  CheckAbortKey();
}

void ShowCompilingHeading() {
  CheckAbortKey();
  SetCursor(11, 1);
  CheckAbortKey();
  SetForeground(12);
  CheckAbortKey();
  PrintCentred("Compiling...");
  CheckAbortKey();
  // Shown at once, with the line counter's last value above it.
  DrawDisplayFrame();
}

void ShowQuestionCounter(std::int16_t number) {
  CheckAbortKey();
  SetCursor(12, 34);
  CheckAbortKey();
  SetForeground(14);
  CheckAbortKey();
  PrintText("Question # : ");
  CheckAbortKey();
  SetForeground(15);  // stays selected
  CheckAbortKey();
  PrintIntegerLine(number);
  CheckAbortKey();
}

void ShowLineCountError(std::int64_t count) {
  CheckAbortKey();
  SetCursor(14, 1);
  CheckAbortKey();
  SetForeground(11);
  CheckAbortKey();
  PrintCentred(std::string("You have an incorrect number of lines in the ") + BaseName +
               ".TXT file.");
  CheckAbortKey();
  // The remainder takes the sign of the count, as a truncating division gives it.
  std::string all = WithoutLeadingBlanks(IntegerText(count));
  std::string over = WithoutLeadingBlanks(IntegerText(count % 7));
  PrintCentred("You have " + all + " lines in all which is +" + over + " too many.  The correct");
  CheckAbortKey();
  PrintCentred("number of lines should be evenly divisible by 7.  Please check");
  CheckAbortKey();
  PrintCentred("the text file and make the necessary corrections.");
  CheckAbortKey();
  // Any key ends the wait; F10 keeps its meaning through CheckAbortKey. The
  // wait sleeps in WaitForKeyActivity until a key, an abort or a redraw.
  for (;;) {
    CheckAbortKey();
    RefreshDisplay();
    if (!PollKey().empty()) break;
    WaitForKeyActivity();
  }
  CheckAbortKey();
  EndRun();
}
