// SPDX-License-Identifier: MIT
// The display: draws the text screen model on the controlling terminal, at
// most about 60 frames a second while the passes run, and at once whenever
// the run is about to wait, report a failure or end. A run in the background
// draws nothing; back in the foreground it draws the whole screen again.
#pragma once

#include <cstdint>
#include <string>

#include "console/display_renderer.h"
#include "console/text_screen.h"

// Whether the screen is drawn on a terminal at all.
enum class Drawing {
  OnControllingTerminal,  // when the process has one
  ModelOnly,              // nothing is drawn anywhere
};

class Display {
 public:
  // Opens the controlling terminal (with Drawing::OnControllingTerminal) and
  // decides how to draw `screen` on it. Shows nothing.
  Display(const TextScreen& screen, Drawing drawing);
  // The last frame, then the terminal's own colours, line wrap and a visible
  // cursor at the screen's cursor. The text stays.
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Draws what changed since the last frame now (the whole grid after a
  // redraw request).
  void DrawFrame();
  // At a line end of the prints: draws a frame if the last one is older than
  // a frame's time. The clock is looked at once in a stride of line ends
  // (display.cc), and only this count is kept at the others. A terminal
  // written as plain lines is only drawn by DrawFrame.
  void DrawFrameIfDue() {
    if (positioned_ && --untilClockReading_ == 0) LookAtFrameClock();
  }
  // Why the terminal database could not be read (its library could not be
  // opened); empty when it was, or when there is no terminal.
  const std::string& UnreadableDatabase() const { return unreadableDatabase_; }

 private:
  void LookAtFrameClock();
  void TakeTerminalSize();
  void RenderCurrentFrame();
  void SendFrame();
  void DrawNow();

  const TextScreen& screen_;
  int fd_ = -1;  // the controlling terminal; -1: nothing is drawn
  DisplayRenderer renderer_;
  std::string frame_;
  std::int64_t lastFrame_ = 0;  // long ago: the first frame is due at once
  // The frame clock's pace at line ends (display.cc): line ends left until the
  // next reading, the stride between two readings, and the last reading.
  unsigned untilClockReading_ = 1;
  unsigned stride_ = 1;
  std::int64_t lastReading_ = 0;
  // Drawn in place (not as plain lines) on a terminal; decided once.
  bool positioned_ = false;
  // A frame was held back while the run was in the background: the terminal
  // no longer shows what the renderer remembers.
  bool behind_ = false;
  std::string unreadableDatabase_;
};
