// SPDX-License-Identifier: MIT
// How the terminal's entry in the terminal database and the colour settings
// decide the drawing.
#include "console/display_style.h"

#include <gtest/gtest.h>

namespace {

// Entries as the terminal database gives them.
constexpr TerminalCapabilities Unknown{};
constexpr TerminalCapabilities EightColours{true, CursorPlacement::Ecma48, 8};
constexpr TerminalCapabilities Colours256{true, CursorPlacement::Ecma48, 256};
constexpr TerminalCapabilities Monochrome{true, CursorPlacement::Ecma48, 0};

TEST(DisplayStyle, TheEntryDecidesWhetherTheScreenIsPositioned) {
  struct {
    const char* term;
    TerminalCapabilities entry;
    DisplayKind kind;
  } cases[] = {
      {"xterm-256color", Colours256, DisplayKind::Positioned},
      {"Eterm", EightColours, DisplayKind::Positioned},  // no family name needed
      {"vt100", Monochrome, DisplayKind::Positioned},
      // Known to the database, but without cup (as "dumb" is), or with a cup
      // that is not ECMA-48's (the VT52's ESC Y).
      {"glass-tty", {true, CursorPlacement::None, 0}, DisplayKind::PlainLines},
      {"vt52", {true, CursorPlacement::Other, 0}, DisplayKind::PlainLines},
      // Plain lines whatever an entry says: "dumb", no TERM, an empty TERM.
      {"dumb", Colours256, DisplayKind::PlainLines},
      {nullptr, Colours256, DisplayKind::PlainLines},
      {"", Unknown, DisplayKind::PlainLines},
      // A name the database does not know: drawn when it is of a family that
      // places its cursor ECMA-48's way (a terminal known to the machine it
      // came from over ssh), plain lines otherwise.
      {"xterm-kitty", Unknown, DisplayKind::Positioned},
      {"alacritty", Unknown, DisplayKind::Positioned},
      {"screen.xterm-256color", Unknown, DisplayKind::Positioned},
      {"sterm", Unknown, DisplayKind::PlainLines},
      {"unheard-of", Unknown, DisplayKind::PlainLines},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseDisplayStyle(c.term, c.entry, nullptr, nullptr).kind, c.kind)
        << (c.term ? c.term : "(unset)");
  }
}

TEST(DisplayStyle, ColourDepthFollowsNoColorColortermAndTheEntrysColours) {
  struct {
    TerminalCapabilities entry;
    const char* colorTerm;
    const char* noColor;
    ColourDepth depth;
  } cases[] = {
      {EightColours, nullptr, nullptr, ColourDepth::Sixteen},
      {Monochrome, nullptr, nullptr, ColourDepth::Sixteen},  // as the terminal has always had
      {Colours256, nullptr, nullptr, ColourDepth::Cube256},
      {{true, CursorPlacement::Ecma48, 0x1000000}, nullptr, nullptr, ColourDepth::Cube256},
      {EightColours, "truecolor", nullptr, ColourDepth::TrueColour},
      {Colours256, "24bit", nullptr, ColourDepth::TrueColour},
      {Colours256, "yes", nullptr, ColourDepth::Cube256},
      {Colours256, "truecolor", "1", ColourDepth::None},
      {Colours256, nullptr, "", ColourDepth::Cube256},  // present but empty: colour stays
      {EightColours, nullptr, "0", ColourDepth::None},  // any non-empty value
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseDisplayStyle("xterm", c.entry, c.colorTerm, c.noColor).colours, c.depth)
        << c.entry.colours << " colours, " << (c.colorTerm ? c.colorTerm : "-") << " / "
        << (c.noColor ? c.noColor : "-");
  }
  EXPECT_EQ(ChooseDisplayStyle("dumb", Colours256, "truecolor", nullptr).colours,
            ColourDepth::None);
}

}  // namespace
