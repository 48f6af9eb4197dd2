// SPDX-License-Identifier: MIT
#include "console/display.h"

#include <algorithm>
#include <utility>

#include "platform/system/environment.h"
#include "platform/terminal/display_restore.h"
#include "platform/terminal/display_terminal.h"
#include "platform/terminal/frame_clock.h"
#include "platform/terminal/terminal_capabilities.h"

namespace {

// About 60 frames a second, however fast the counters change.
constexpr std::int64_t FrameNanoseconds = 16'666'667;
// The clock is read once in a stride of line ends: reading it costs as much
// as a counter update. The stride doubles while the clock has not moved over
// one (the line ends come faster than its tick) and halves once it has, so a
// frame is at most about a tick late whatever the pace of the output.
constexpr unsigned LongestStride = 64;

}  // namespace

Display::Display(const TextScreen& screen, Drawing drawing) : screen_(screen) {
  if (drawing != Drawing::OnControllingTerminal) return;
  fd_ = OpenDisplayTerminal();
  if (fd_ < 0) return;  // no controlling terminal: nothing is drawn
  const char* term = EnvironmentValue("TERM");
  renderer_.style = ChooseDisplayStyle(term, LookUpTerminal(term, fd_, &unreadableDatabase_),
                                       EnvironmentValue("COLORTERM"), EnvironmentValue("NO_COLOR"));
  TakeTerminalSize();
  positioned_ = renderer_.style.kind == DisplayKind::Positioned;
}

Display::~Display() {
  if (fd_ < 0) return;
  // A run that ends in the background leaves the terminal to the shell as it
  // is: this frame is held back like any other there.
  RenderCurrentFrame();
  RenderEnd(renderer_, screen_, frame_);
  SendFrame();
  NoteDisplayRestored();
  CloseDisplayTerminal(fd_);
}

void Display::TakeTerminalSize() {
  int rows = 0;
  int columns = 0;
  if (!DisplayTerminalSize(fd_, rows, columns)) {
    rows = Height;
    columns = Width;
  }
  renderer_.terminalRows = rows;
  renderer_.terminalColumns = columns;
}

// Appends the frame that brings the terminal to the screen as it is now.
void Display::RenderCurrentFrame() {
  // Nothing of the terminal's earlier content is touched before the
  // program's first screen operation.
  if (!screen_.touched) return;
  // After frames held back in the background, the terminal shows the shell's
  // lines: the whole grid again.
  bool heldBack = std::exchange(behind_, false);
  if (TakeFullRedrawRequest() || heldBack) {
    TakeTerminalSize();
    InvalidateDisplay(renderer_);
  }
  RenderFrame(renderer_, screen_, frame_);
}

// Sends the frame in one write; in the background it is held back.
void Display::SendFrame() {
  if (!frame_.empty() && !WriteDisplayFrame(fd_, frame_)) behind_ = true;
  frame_.clear();
  lastFrame_ = FrameClockNanoseconds();
}

void Display::DrawNow() {
  // In the background nothing is drawn, nor even made: the terminal is the
  // shell's until the run is brought back, and then gets the whole grid.
  if (!DisplayTerminalInForeground(fd_)) {
    behind_ = true;
    lastFrame_ = FrameClockNanoseconds();  // the next look a frame's time from now
    return;
  }
  RenderCurrentFrame();
  SendFrame();
  // Where a signal that ends the run leaves the cursor: where this frame
  // shows it, below the text the terminal shows.
  if (screen_.touched && positioned_ && !behind_) {
    NoteDisplayFrame(fd_, ShownCursorRow(renderer_, screen_),
                     ShownCursorColumn(renderer_, screen_));
  }
}

void Display::DrawFrame() {
  if (fd_ >= 0) DrawNow();
}

void Display::LookAtFrameClock() {
  std::int64_t now = FrameClockNanoseconds();
  stride_ = now == lastReading_ ? std::min(2 * stride_, LongestStride) : std::max(stride_ / 2, 1u);
  untilClockReading_ = stride_;
  lastReading_ = now;
  if (now - lastFrame_ >= FrameNanoseconds) DrawNow();
}
