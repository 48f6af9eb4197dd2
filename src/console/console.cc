// SPDX-License-Identifier: MIT
#include "console/console.h"

#include "console/print_lines.h"
#include "platform/base/abort_key.h"
#include "platform/base/run_stop.h"
#include "platform/system/key_activity.h"
#include "platform/terminal/key_queue.h"

// Joins the program's screen operations to one screen model and one print path, chosen at
// construction: prints to the screen and its display when standard output is a console, redirected
// prints otherwise. Clearing, cursor and colour calls change the model in both cases. These calls
// and the ordinary prints check the abort key before doing anything; drawing, refreshing and plain
// text writes do not. Refresh sends the prints before it draws.
Console::Console(ConsoleFacts facts, Drawing drawing)
    : facts_(facts),
      display_(screen_, drawing),
      prints_(facts.standardOutputIsConsole ? MakeScreenPrints(screen_, display_)
                                            : MakeRedirectedPrints()) {}

Console::~Console() {
  // Sends what the prints still hold when the run ends without a last Refresh.
  prints_->Send();
}

void Console::ClearScreen() {
  CheckAbortKey();
  ::ClearScreen(screen_);
}

void Console::SetCursor(std::int16_t row, std::int16_t column, CallSite from) {
  CheckAbortKey();
  ::SetCursor(screen_, row, column, from);
}

void Console::SetForeground(std::int16_t colour, CallSite from) {
  CheckAbortKey();
  ::SetForeground(screen_, colour, from);
}

void Console::PrintText(std::string_view text) {
  CheckAbortKey();
  prints_->PrintText(text);
}

void Console::PrintTextLine(std::string_view text) {
  CheckAbortKey();
  ::PrintTextLine(*prints_, text);
}

void Console::PrintIntegerLine(std::int64_t number) {
  CheckAbortKey();
  ::PrintIntegerLine(*prints_, number);
}

void Console::PrintCounterLine(const CounterLine& counter, CallSite from) {
  CheckAbortKey();
  std::string_view line = counterText_.LabelAndNumber(counter.label, counter.number);
  std::size_t labelLength = counter.label.View().size();
  // Tests whether a colour was given, not its value, so colour 0 counts.
  if (counter.numberColour) {
    PrintCounterInTwoColours(line, labelLength, *counter.numberColour, from);
    return;
  }
  prints_->PrintCounterLine(line, labelLength);
}

void Console::PrintCounterInTwoColours(std::string_view line, std::size_t labelLength,
                                       std::int16_t numberColour, CallSite from) {
  // The colour change must fall between the two prints, so that the label keeps the old colour;
  // the rest is all number, hence label length 0.
  prints_->PrintPlainText(line.substr(0, labelLength));
  ::SetForeground(screen_, numberColour, from);
  prints_->PrintCounterLine(line.substr(labelLength), 0);
}

std::string Console::PollKey() {
  if (facts_.standardInputIsConsole) {
    KeyPress key{};
    if (!TakeQueuedKey(key)) return {};
    return std::string(reinterpret_cast<const char*>(key.bytes), key.length);
  }
  unsigned char byte = 0;
  switch (TakeStandardInputByte(byte)) {
    case InputByte::Byte:
      return std::string(1, static_cast<char>(byte));
    case InputByte::End:
      // Thrown, not returned as empty, because WaitForAnyKey would otherwise keep waiting on input
      // that has ended.
      throw InputEnded{};
    case InputByte::Nothing:
      break;
  }
  return {};
}

void Console::WaitForKeyActivity() {
  ::WaitForKeyActivity(!facts_.standardInputIsConsole);
}

void Console::WaitForAnyKey() {
  // The wait sleeps until a key, an abort or a redraw.
  for (;;) {
    CheckAbortKey();
    // Drawn before the wait, so that a prompt is visible while the program sleeps.
    Refresh();
    if (!PollKey().empty()) return;
    WaitForKeyActivity();
  }
}

void Console::DrawFrame() {
  display_.DrawFrame();
}

void Console::Refresh() {
  prints_->Send();
  display_.DrawFrame();
}

void Console::WritePlainText(std::string_view text) {
  // What the run has shown so far is on the terminal before the report is.
  Refresh();
  prints_->WritePlainText(text);
  Refresh();
}

void Console::WritePlainLineEnd() {
  WritePlainText("\r\n");
}
