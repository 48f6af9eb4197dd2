#include "console/display.h"

#include <cstdint>
#include <string>

#include "console/console_screen.h"
#include "console/display_renderer.h"
#include "platform/display_restore.h"
#include "platform/display_terminal.h"
#include "platform/environment.h"
#include "platform/frame_clock.h"

namespace {

// About 60 frames a second, however fast the counters change.
constexpr std::int64_t kFrameNanoseconds = 16'666'667;

int gDisplayFd = -1;
DisplayRenderer gRenderer;
std::string gFrame;
std::int64_t gLastFrame = 0;  // long ago: the first frame is due at once

void TakeTerminalSize() {
  int rows = 0;
  int columns = 0;
  if (!DisplayTerminalSize(gDisplayFd, rows, columns)) {
    rows = Height;
    columns = Width;
  }
  gRenderer.TerminalRows = rows;
  gRenderer.TerminalColumns = columns;
}

// Appends the frame that brings the terminal to the screen as it is now.
void RenderCurrentFrame() {
  // Nothing of the terminal's earlier content is touched before the
  // program's first screen operation.
  if (!ConsoleScreen.Touched) return;
  if (TakeFullRedrawRequest()) {
    TakeTerminalSize();
    InvalidateDisplay(gRenderer);
  }
  RenderFrame(gRenderer, ConsoleScreen, gFrame);
}

// Sends the frame in one write.
void SendFrame() {
  if (!gFrame.empty()) WriteDisplayBytes(gDisplayFd, gFrame);
  gFrame.clear();
  gLastFrame = FrameClockNanoseconds();
}

void DrawNow() {
  RenderCurrentFrame();
  SendFrame();
  if (ConsoleScreen.Touched && gRenderer.Style.Kind == DisplayKind::Positioned) {
    NoteDisplayFrame(gDisplayFd, ShownCursorRow(gRenderer, ConsoleScreen),
                     ShownCursorColumn(gRenderer, ConsoleScreen));
  }
}

}  // namespace

void StartDisplay() {
  if (gDisplayFd >= 0) return;
  gDisplayFd = OpenDisplayTerminal();
  if (gDisplayFd < 0) return;  // no controlling terminal: nothing is drawn
  gRenderer = DisplayRenderer{};
  gRenderer.Style = ChooseDisplayStyle(EnvironmentValue("TERM"), EnvironmentValue("COLORTERM"),
                                       EnvironmentValue("NO_COLOR"));
  TakeTerminalSize();
}

void DrawDisplayFrame() {
  if (gDisplayFd < 0) return;
  DrawNow();
}

void DrawDisplayFrameIfDue() {
  if (gDisplayFd < 0 || gRenderer.Style.Kind != DisplayKind::Positioned) return;
  if (FrameClockNanoseconds() - gLastFrame < kFrameNanoseconds) {
    NoteDisplayCursorMoved();
    return;
  }
  DrawNow();
}

void NoteDisplayCursorMoved() {
  if (gDisplayFd < 0 || gRenderer.Style.Kind != DisplayKind::Positioned) return;
  NoteDisplayCursor(ShownCursorRow(gRenderer, ConsoleScreen),
                    ShownCursorColumn(gRenderer, ConsoleScreen));
}

void FinishDisplay() {
  if (gDisplayFd < 0) return;
  RenderCurrentFrame();
  RenderEnd(gRenderer, ConsoleScreen, gFrame);
  SendFrame();
  NoteDisplayRestored();
  CloseDisplayTerminal(gDisplayFd);
  gDisplayFd = -1;
}
