#include "console/console_screen.h"

#include "console/display.h"
#include "platform/console_facts.h"
#include "platform/standard_streams.h"

TextScreen ConsoleScreen;
RedirectedOutput RedirectedStandardOutput;

namespace {

// Standard output is written in blocks of about this size between the points
// where everything is sent (a wait, the fatal report, the end of the run).
constexpr std::size_t kRedirectedBlock = 64 * 1024;

void SendWhenBlockFull() {
  if (RedirectedStandardOutput.Pending.size() >= kRedirectedBlock) SendRedirectedOutput();
}

}  // namespace

// A frame falls due only at the line end that finishes each output of the
// layouts, so that what it shows is a whole counter, never a cursor placed
// for a text not yet printed.
void ClearScreen() {
  ClearScreen(ConsoleScreen);
  NoteDisplayCursorMoved();
}

void SetCursor(std::int16_t row, std::int16_t column, CallSite from) {
  SetCursor(ConsoleScreen, row, column, from);
  NoteDisplayCursorMoved();
}

void SetForeground(std::int16_t colour, CallSite from) {
  SetForeground(ConsoleScreen, colour, from);
  NoteDisplayCursorMoved();
}

void PrintText(std::string_view text) {
  if (StandardOutputIsConsole) {
    PrintText(ConsoleScreen, text);
    NoteDisplayCursorMoved();
  } else {
    PrintText(RedirectedStandardOutput, text);
    SendWhenBlockFull();
  }
}

void PrintTextLine(std::string_view text) {
  if (StandardOutputIsConsole) {
    PrintTextLine(ConsoleScreen, text);
    DrawDisplayFrameIfDue();
  } else {
    PrintTextLine(RedirectedStandardOutput, text);
    SendWhenBlockFull();
  }
}

void PrintIntegerLine(std::int64_t number) {
  if (StandardOutputIsConsole) {
    PrintIntegerLine(ConsoleScreen, number);
    DrawDisplayFrameIfDue();
  } else {
    PrintIntegerLine(RedirectedStandardOutput, number);
    SendWhenBlockFull();
  }
}

void SendRedirectedOutput() {
  if (RedirectedStandardOutput.Pending.empty()) return;
  WriteStandardOutput(RedirectedStandardOutput.Pending);
  RedirectedStandardOutput.Pending.clear();
}
