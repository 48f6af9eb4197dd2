// SPDX-License-Identifier: MIT
#include "console/display.h"

#include "platform/display_restore.h"
#include "platform/display_terminal.h"
#include "platform/environment.h"
#include "platform/frame_clock.h"
#include "platform/terminal_capabilities.h"

namespace {

// About 60 frames a second, however fast the counters change.
constexpr std::int64_t kFrameNanoseconds = 16'666'667;
// The clock is read at every this many line ends: reading it costs as much
// as a counter update, and a frame comes at most this many updates late.
constexpr unsigned kLineEndsPerClockReading = 8;

}  // namespace

Display::Display(const TextScreen& screen, Drawing drawing) : screen_(screen) {
  if (drawing != Drawing::OnControllingTerminal) return;
  fd_ = OpenDisplayTerminal();
  if (fd_ < 0) return;  // no controlling terminal: nothing is drawn
  const char* term = EnvironmentValue("TERM");
  renderer_.Style = ChooseDisplayStyle(term, LookUpTerminal(term, fd_),
                                       EnvironmentValue("COLORTERM"), EnvironmentValue("NO_COLOR"));
  TakeTerminalSize();
}

Display::~Display() {
  if (fd_ < 0) return;
  RenderCurrentFrame();
  RenderEnd(renderer_, screen_, frame_);
  SendFrame();
  NoteDisplayRestored();
  CloseDisplayTerminal(fd_);
}

bool Display::Positioned() const {
  return fd_ >= 0 && renderer_.Style.Kind == DisplayKind::Positioned;
}

void Display::TakeTerminalSize() {
  int rows = 0;
  int columns = 0;
  if (!DisplayTerminalSize(fd_, rows, columns)) {
    rows = Height;
    columns = Width;
  }
  renderer_.TerminalRows = rows;
  renderer_.TerminalColumns = columns;
}

// Appends the frame that brings the terminal to the screen as it is now.
void Display::RenderCurrentFrame() {
  // Nothing of the terminal's earlier content is touched before the
  // program's first screen operation.
  if (!screen_.Touched) return;
  if (TakeFullRedrawRequest()) {
    TakeTerminalSize();
    InvalidateDisplay(renderer_);
  }
  RenderFrame(renderer_, screen_, frame_);
}

// Sends the frame in one write.
void Display::SendFrame() {
  if (!frame_.empty()) WriteDisplayBytes(fd_, frame_);
  frame_.clear();
  lastFrame_ = FrameClockNanoseconds();
}

void Display::DrawNow() {
  RenderCurrentFrame();
  SendFrame();
  if (screen_.Touched && Positioned()) {
    notedRow_ = ShownCursorRow(renderer_, screen_);
    notedColumn_ = ShownCursorColumn(renderer_, screen_);
    NoteDisplayFrame(fd_, notedRow_, notedColumn_);
  }
}

void Display::DrawFrame() {
  if (fd_ >= 0) DrawNow();
}

void Display::DrawFrameIfDue() {
  if (!Positioned()) return;
  if (++lineEnds_ % kLineEndsPerClockReading != 0 ||
      FrameClockNanoseconds() - lastFrame_ < kFrameNanoseconds) {
    NoteCursorMoved();
    return;
  }
  DrawNow();
}

void Display::NoteCursorMoved() {
  if (!Positioned()) return;
  int row = ShownCursorRow(renderer_, screen_);
  int column = ShownCursorColumn(renderer_, screen_);
  // A counter redrawn in place leaves the cursor where it was.
  if (row == notedRow_ && column == notedColumn_) return;
  notedRow_ = row;
  notedColumn_ = column;
  NoteDisplayCursor(row, column);
}
