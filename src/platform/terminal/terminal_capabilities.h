// SPDX-License-Identifier: MIT
// What the terminal database (terminfo) says of a terminal type: whether the
// cursor can be placed, and in which form, and how many colours it has.
// Looked up once, when the display is set up; the library (libtinfo) is
// opened for the look-up alone, so that a run that draws on no terminal never
// loads it.
#pragma once

#include <string>

// How the terminal's cup capability places the cursor.
enum class CursorPlacement {
  None,    // no entry, or an entry without cup
  Ecma48,  // CSI row ; column H, the form the screen's drawing sends
  Other,   // some other form (the VT52's ESC Y, for one)
};

struct TerminalCapabilities {
  bool described = false;  // the database holds an entry for the name
  CursorPlacement cursor = CursorPlacement::None;
  int colours = 0;  // the colors capability; 0 when the entry has none
};

// The entry for terminal type `name` (the value of TERM); nothing is described
// for a null or empty name, or a name the database does not know. `fd` is the
// terminal itself, which the library may ask for its settings; nothing is
// written to it. Where the library cannot be opened, nothing is described
// either, and `unreadable` (when given) gets why, in the loader's words: the
// run says it once the terminal is put back, where it is seen.
TerminalCapabilities LookUpTerminal(const char* name, int fd, std::string* unreadable = nullptr);
