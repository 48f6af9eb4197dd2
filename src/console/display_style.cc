#include "console/display_style.h"

#include <array>
#include <string_view>

namespace {

// Terminal families known to follow ECMA-48 cursor addressing and SGR colours.
// A TERM of one of these names, or one followed by '-' or '.' and a variant
// ("xterm-256color", "screen.xterm-256color", "rxvt-unicode"), is drawn
// positioned; anything else, "dumb" included, gets plain lines.
constexpr std::array<std::string_view, 30> kKnownTerminals = {
    "xterm", "screen",    "tmux",    "rxvt",  "urxvt",  "linux",       "vt100",  "vt102",
    "vt220", "vt320",     "vt420",   "vt520", "ansi",   "konsole",     "gnome",  "vte",
    "kitty", "alacritty", "foot",    "st",    "putty",  "cygwin",      "mintty", "wezterm",
    "iterm", "iterm2",    "contour", "eterm", "mlterm", "ms-terminal",
};

bool KnownTerminal(std::string_view term) {
  for (std::string_view known : kKnownTerminals) {
    if (term == known) return true;
    if (term.size() > known.size() && term.substr(0, known.size()) == known &&
        (term[known.size()] == '-' || term[known.size()] == '.')) {
      return true;
    }
  }
  return false;
}

}  // namespace

DisplayStyle ChooseDisplayStyle(const char* term, const char* colorTerm, const char* noColor) {
  DisplayStyle style;
  if (term == nullptr || !KnownTerminal(term)) return style;
  style.Kind = DisplayKind::Positioned;
  std::string_view depth = colorTerm != nullptr ? colorTerm : "";
  if (noColor != nullptr && noColor[0] != '\0') {
    style.Colours = ColourDepth::None;
  } else if (depth == "truecolor" || depth == "24bit") {
    style.Colours = ColourDepth::TrueColour;
  } else {
    style.Colours = ColourDepth::Sixteen;
  }
  return style;
}
