// SPDX-License-Identifier: MIT
#include "console/display_style.h"

#include <array>
#include <string_view>

namespace {

// At 256 colours the cube is there; fewer, and only the 16 palette colours are.
constexpr int CubeColours = 256;

// Terminal families that follow ECMA-48's cursor addressing and SGR colours,
// for a TERM that the terminal database here has no entry for: a terminal
// reached over ssh from a machine that knows it better (xterm-kitty,
// alacritty, foot ...) still gets its screen. A name of one of these
// families, alone or followed by '-' or '.' and a variant, counts.
constexpr std::array<std::string_view, 30> Ecma48Families = {
    "xterm", "screen",    "tmux",    "rxvt",  "urxvt",  "linux",       "vt100",  "vt102",
    "vt220", "vt320",     "vt420",   "vt520", "ansi",   "konsole",     "gnome",  "vte",
    "kitty", "alacritty", "foot",    "st",    "putty",  "cygwin",      "mintty", "wezterm",
    "iterm", "iterm2",    "contour", "eterm", "mlterm", "ms-terminal",
};

bool OfAnEcma48Family(std::string_view term) {
  for (std::string_view family : Ecma48Families) {
    if (term == family) return true;
    if (term.size() > family.size() && term.substr(0, family.size()) == family &&
        (term[family.size()] == '-' || term[family.size()] == '.')) {
      return true;
    }
  }
  return false;
}

// The entry decides where there is one; the family name only where there is none.
bool CanPlaceTheCursor(std::string_view term, const TerminalCapabilities& terminal) {
  if (terminal.described) return terminal.cursor == CursorPlacement::Ecma48;
  return OfAnEcma48Family(term);
}

}  // namespace

DisplayStyle ChooseDisplayStyle(const char* term, const TerminalCapabilities& terminal,
                                const char* colorTerm, const char* noColor) {
  DisplayStyle style;
  if (term == nullptr || std::string_view(term) == "dumb") return style;
  if (!CanPlaceTheCursor(term, terminal)) return style;
  style.kind = DisplayKind::Positioned;
  std::string_view depth = colorTerm != nullptr ? colorTerm : "";
  if (noColor != nullptr && noColor[0] != '\0') {
    style.colours = ColourDepth::None;
  } else if (depth == "truecolor" || depth == "24bit") {
    style.colours = ColourDepth::TrueColour;
  } else if (terminal.colours >= CubeColours) {
    style.colours = ColourDepth::Cube256;
  } else {
    style.colours = ColourDepth::Sixteen;
  }
  return style;
}
