// How the terminal's name and the colour settings decide the drawing.
#include "console/display_style.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayStyle, KnownTerminalsArePositionedOthersGetPlainLines) {
  struct {
    const char* term;
    DisplayKind kind;
  } cases[] = {
      {"xterm", DisplayKind::Positioned},
      {"xterm-256color", DisplayKind::Positioned},
      {"screen.xterm-256color", DisplayKind::Positioned},
      {"tmux-256color", DisplayKind::Positioned},
      {"rxvt-unicode-256color", DisplayKind::Positioned},
      {"linux", DisplayKind::Positioned},
      {"vt100", DisplayKind::Positioned},
      {"xterm-kitty", DisplayKind::Positioned},
      {"dumb", DisplayKind::PlainLines},
      {"", DisplayKind::PlainLines},
      {nullptr, DisplayKind::PlainLines},
      {"emacs", DisplayKind::PlainLines},
      {"hp2621", DisplayKind::PlainLines},
      {"xtermish", DisplayKind::PlainLines},  // a prefix alone is not a family
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseDisplayStyle(c.term, nullptr, nullptr).Kind, c.kind)
        << (c.term ? c.term : "(unset)");
  }
}

TEST(DisplayStyle, ColourDepthFollowsColortermAndNoColor) {
  struct {
    const char* colorTerm;
    const char* noColor;
    ColourDepth depth;
  } cases[] = {
      {nullptr, nullptr, ColourDepth::Sixteen},
      {"truecolor", nullptr, ColourDepth::TrueColour},
      {"24bit", nullptr, ColourDepth::TrueColour},
      {"yes", nullptr, ColourDepth::Sixteen},
      {"truecolor", "1", ColourDepth::None},
      {nullptr, "", ColourDepth::Sixteen},  // present but empty: colour stays
      {nullptr, "0", ColourDepth::None},    // any non-empty value
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ChooseDisplayStyle("xterm-256color", c.colorTerm, c.noColor).Colours, c.depth)
        << (c.colorTerm ? c.colorTerm : "-") << " / " << (c.noColor ? c.noColor : "-");
  }
  EXPECT_EQ(ChooseDisplayStyle("dumb", "truecolor", nullptr).Colours, ColourDepth::None);
}

}  // namespace
