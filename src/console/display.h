// The display front: draws the program's screen on the controlling terminal,
// at most about 60 frames a second while the passes run, and at once whenever
// the run is about to wait, report a failure or end.
#pragma once

// Opens the controlling terminal and decides how to draw on it. Shows nothing.
void StartDisplay();
// Draws what changed since the last frame now (the whole grid after a
// redraw request).
void DrawDisplayFrame();
// Draws a frame if the last one is older than a frame's time. A terminal
// written as plain lines is only drawn by DrawDisplayFrame.
void DrawDisplayFrameIfDue();
// Between frames: where the screen's cursor now stands, for a signal that
// ends the run.
void NoteDisplayCursorMoved();
// The last frame, then the terminal's own colours, line wrap and a visible
// cursor at the screen's cursor. Harmless when called again.
void FinishDisplay();
