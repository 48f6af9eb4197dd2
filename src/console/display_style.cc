#include "console/display_style.h"

#include <string_view>

namespace {

// At 256 colours the cube is there; fewer, and only the 16 palette colours are.
constexpr int kCubeColours = 256;

}  // namespace

DisplayStyle ChooseDisplayStyle(const char* term, const TerminalCapabilities& terminal,
                                const char* colorTerm, const char* noColor) {
  DisplayStyle style;
  if (term == nullptr || std::string_view(term) == "dumb") return style;
  if (terminal.Cursor != CursorPlacement::Ecma48) return style;
  style.Kind = DisplayKind::Positioned;
  std::string_view depth = colorTerm != nullptr ? colorTerm : "";
  if (noColor != nullptr && noColor[0] != '\0') {
    style.Colours = ColourDepth::None;
  } else if (depth == "truecolor" || depth == "24bit") {
    style.Colours = ColourDepth::TrueColour;
  } else if (terminal.Colours >= kCubeColours) {
    style.Colours = ColourDepth::Cube256;
  } else {
    style.Colours = ColourDepth::Sixteen;
  }
  return style;
}
