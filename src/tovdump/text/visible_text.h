// SPDX-License-Identifier: MIT
// A file name, cell, option or encoding name from the input as tovdump's
// messages and reports show it: every character that a terminal would take
// as a command, or that would turn the text around, is written out instead,
// so that no input can move the cursor, clear the screen, set the window's
// title or reverse a line through a message.
//
//   \a \b \t \n \v \f \r \e   the C0 controls with a letter of their own
//   \xHH                      the other C0 controls, DEL, and every byte
//                             that is not part of UTF-8 (0x9B alone is C1's
//                             CSI; 0xE9 alone, Latin-1's é, is no text a
//                             UTF-8 terminal can show)
//   \uHHHH                    the C1 controls written in UTF-8 (U+0080-U+009F)
//                             and the bidirectional controls U+202A-U+202E
//                             and U+2066-U+2069
//   \\                        a backslash, so that each form above is
//                             unambiguous
//
// Every other character stays as it is, UTF-8's letters included.
#pragma once

#include <string>
#include <string_view>

// `text` with its control characters (and backslashes) written out.
std::string Visible(std::string_view text);
