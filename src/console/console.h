// SPDX-License-Identifier: MIT
// The console of a run: the text screen model, drawn on the controlling
// terminal when there is one, and the print operations the layouts use, with
// their prints going into the model or, when standard output is not the
// console, to standard output. Also the key read, and the plain output of the
// fatal error report and the key prompt.
//
// Every screen operation makes the abort key's check on entry; the plain
// output, the key read and the drawing never do, so that the end of a run can
// use them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "console/counter_text.h"
#include "console/display.h"
#include "console/plain_text.h"
#include "console/print_target.h"
#include "console/text_screen.h"
#include "platform/base/call_site.h"
#include "platform/system/standard_streams.h"
#include "platform/terminal/console_facts.h"

// What a live counter prints.
struct CounterLine {
  PlainText label;
  std::int64_t number = 0;
  // The colour selected after the label, for the number, and left selected;
  // none: the number in the label's.
  std::optional<std::int16_t> numberColour;
};

class Console {
 public:
  // Takes the screen's start-of-run arrangements; nothing is shown.
  Console(ConsoleFacts facts, Drawing drawing);
  // The screen's end-of-run arrangements: what is held back is sent, the last
  // frame is drawn and the cursor shown again at the screen's cursor; the
  // text stays.
  ~Console();
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  const ConsoleFacts& Facts() const { return facts_; }
  // The errno of the first write to a redirected standard output that
  // failed, or 0.
  int StandardOutputError() const { return prints_->OutputError(); }
  // Why the terminal database could not be read; empty when it was.
  const std::string& UnreadableTerminalDatabase() const { return display_.UnreadableDatabase(); }
  // The model, as the display draws it.
  const TextScreen& Screen() const { return screen_; }

  // The screen operations. The cursor and colour operations always act on
  // the model; the prints go where the print target says.
  void ClearScreen();
  // An invalid position fails with fatal error 5, reported as from `from`.
  void SetCursor(std::int16_t row, std::int16_t column, CallSite from = CallSite::Here());
  // An invalid colour fails with fatal error 5, reported as from `from`.
  void SetForeground(std::int16_t colour, CallSite from = CallSite::Here());
  void PrintText(std::string_view text);
  void PrintTextLine(std::string_view text);
  void PrintIntegerLine(std::int64_t number);
  // A live counter in one operation: PrintText of the label, SetForeground
  // of the number's colour if it has one, then PrintIntegerLine of the
  // number. A number one above the last one printed this way, as a counter's
  // is, has its text made from the last.
  void PrintCounterLine(const CounterLine& counter, CallSite from = CallSite::Here());

  // The next waiting key, without waiting: empty when none is waiting; else
  // one byte (the key's character code), or 0 and the key's PC scan code.
  // When standard input is not the console: one byte of it if one is ready;
  // at its end, throws InputEnded.
  std::string PollKey();
  // Sleeps until a key may be waiting (or a redraw is due); may also return
  // when nothing happened.
  void WaitForKeyActivity();
  // A screen operation: waits for any key and discards it. F10 keeps its
  // meaning while it waits, through the abort key's check at every pass.
  void WaitForAnyKey();

  // Draws what changed now, whatever the frame rate.
  void DrawFrame();
  // For every pass of a key wait and before any wait: sends what is held back
  // for standard output and draws what changed.
  void Refresh();

  // Plain console output at the display's cursor, with no colour or placement
  // of its own, sent at once. When standard output is the console the text
  // goes into the model as the PC's teletype writes it; otherwise the bytes
  // go to standard output exactly as given.
  void WritePlainText(std::string_view text);
  // Carriage return and line feed.
  void WritePlainLineEnd();

 private:
  // PrintCounterLine's label, then the number in its own colour; kept out of
  // the line counter's way, which has no colour of its own.
  [[gnu::noinline]] void PrintCounterInTwoColours(std::string_view line, std::size_t labelLength,
                                                  std::int16_t numberColour, CallSite from);

  ConsoleFacts facts_;
  BrokenPipeIgnored brokenPipe_;
  TextScreen screen_;
  Display display_;
  std::unique_ptr<PrintTarget> prints_;
  CounterText counterText_;
};
