// SPDX-License-Identifier: MIT
// The control bytes a question's text can hold (a tab or a bell pasted into a
// cell), named for the operator, with what the game shows for each: the
// screen draws every byte as its code page 437 glyph, so a tab appears as ○
// and a bell as •. LF and CR are left to the line ends' own findings: the
// lint tells of them as line ends, and the import refuses them.
#pragma once

#include <string>
#include <string_view>

// Whether the byte is one of those control bytes: 0x01 to 0x1F but LF and CR, and 0x7F.
bool IsShownControlByte(unsigned char byte);
// The control bytes of `text`, each kind once in the order met, with the
// glyphs the game shows: "a tab (0x09), which the game shows as ○", or "a
// tab (0x09) and a bell (BEL, 0x07), which the game shows as ○ and •"; empty
// when the text holds none.
std::string ShownControlBytes(std::string_view text);
