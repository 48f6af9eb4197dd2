// SPDX-License-Identifier: MIT
// The terminal database as the display reads it, on entries that every Debian
// system has (ncurses-base): whether and how each places the cursor, and its
// colours.
#include "platform/terminal/terminal_capabilities.h"

#include <gtest/gtest.h>

namespace {

TEST(TerminalCapabilities, EntriesOfTheTerminalDatabase) {
  struct {
    const char* name;
    bool described;
    CursorPlacement cursor;
    int colours;
  } cases[] = {
      {"xterm", true, CursorPlacement::Ecma48, 8},
      {"xterm-256color", true, CursorPlacement::Ecma48, 256},
      {"Eterm", true, CursorPlacement::Ecma48, 8},  // not one of the usual family names
      {"Eterm-color", true, CursorPlacement::Ecma48, 8},
      {"linux", true, CursorPlacement::Ecma48, 8},
      {"rxvt-unicode-256color", true, CursorPlacement::Ecma48, 256},
      {"vt100", true, CursorPlacement::Ecma48, 0},  // cup with a padding delay, no colours
      {"vt52", true, CursorPlacement::Other, 0},    // ESC Y row column
      {"dumb", true, CursorPlacement::None, 0},
      {"no-such-terminal-here", false, CursorPlacement::None, 0},
      {"", false, CursorPlacement::None, 0},
      {nullptr, false, CursorPlacement::None, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name != nullptr ? c.name : "(null)");
    TerminalCapabilities found = LookUpTerminal(c.name, -1);
    EXPECT_EQ(found.described, c.described);
    EXPECT_EQ(found.cursor, c.cursor);
    EXPECT_EQ(found.colours, c.colours);
  }
}

TEST(TerminalCapabilities, EachLookUpStandsAlone) {
  // The library keeps one current terminal; an entry looked up before must
  // not answer for a name that has none.
  EXPECT_EQ(LookUpTerminal("xterm-256color", -1).colours, 256);
  EXPECT_FALSE(LookUpTerminal("no-such-terminal-here", -1).described);
  EXPECT_EQ(LookUpTerminal("vt52", -1).cursor, CursorPlacement::Other);
}

}  // namespace
