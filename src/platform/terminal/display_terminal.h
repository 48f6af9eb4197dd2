// SPDX-License-Identifier: MIT
// The display: the process's controlling terminal, opened for drawing the
// text screen on it, whether standard output goes there or not.
#pragma once

#include <string_view>

// The controlling terminal for writing, or -1 when the process has none.
int OpenDisplayTerminal();
void CloseDisplayTerminal(int fd);
// Sends all of the bytes, retrying interrupted writes; a failure is ignored
// (there is nowhere to report it).
void WriteDisplayBytes(int fd, std::string_view bytes);
// The terminal's rows and columns; false when it does not say.
bool DisplayTerminalSize(int fd, int& rows, int& columns);
