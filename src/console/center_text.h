// SPDX-License-Identifier: MIT
// Centred lines: a text trimmed of its blanks and moved right by half the
// free width.
#pragma once

#include <string>
#include <string_view>

class Console;

// The width every centred line of the program uses.
inline constexpr int CentringWidth = 79;

// Blanks (spaces only) removed at both ends, then free / 2 blanks in front,
// where free = width minus the trimmed length; a text as wide as the width or
// wider comes back trimmed and uncut. Pure.
std::string CenterText(std::string_view text, int width);
// PrintTextLine of the text centred for width 79, from the cursor.
void PrintCentred(Console& console, std::string_view text);
