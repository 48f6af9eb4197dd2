// SPDX-License-Identifier: MIT
// What a signal handler may do to the display: put the terminal's own state
// back (colours, line wrap, a visible cursor where the screen's cursor stood),
// take the run's state up again after a stop, and ask for a full redraw.
//
// The three hooks are async-signal-safe: they read lock-free atomics, build
// their few bytes on the stack without any library call, and write(2) them.
#pragma once

// SGR 0, line wrap on, the cursor at the screen's cursor, the cursor shown. Nothing when nothing
// was drawn, or the run's end already put everything back.
void WriteDisplayRestoreBytes();
// After a stop: the cursor hidden and line wrap off again, as during the run.
// Nothing when nothing was drawn.
void WriteDisplayResumeBytes();
// The next frame draws the whole grid (after SIGWINCH or SIGCONT).
void RequestFullRedraw();

// The display's side. After each frame on a positioned terminal: where the
// hooks write, and where that frame shows the cursor, below the text the
// terminal shows (a change not drawn yet is not on the terminal either).
void NoteDisplayFrame(int fd, int row, int column);
// The run's end has put the terminal back; the hooks do nothing from now on.
void NoteDisplayRestored();
// True once after RequestFullRedraw.
bool TakeFullRedrawRequest();
