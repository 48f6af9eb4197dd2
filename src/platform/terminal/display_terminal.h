// SPDX-License-Identifier: MIT
// The display: the process's controlling terminal, opened for drawing the
// text screen on it, whether standard output goes there or not. Only a run in
// the terminal's foreground draws: in the background the terminal is the
// shell's, and what the user types there.
#pragma once

#include <string_view>

// The controlling terminal for writing, or -1 when the process has none.
int OpenDisplayTerminal();
void CloseDisplayTerminal(int fd);
// Sends all of the bytes, retrying interrupted writes, when the run is in the
// terminal's foreground; false, with nothing written, when it is not. A
// failure of the write is ignored (there is nowhere to report it). The stop
// and continue signals wait until the bytes are sent, so that a stop cannot
// leave the rest of a frame to be written from the background, nor a
// continue put its own bytes inside an escape sequence.
bool WriteDisplayFrame(int fd, std::string_view bytes);
// Whether the run is in the terminal's foreground, where it may draw.
bool DisplayTerminalInForeground(int fd);
// The terminal's rows and columns; false when it does not say.
bool DisplayTerminalSize(int fd, int& rows, int& columns);
