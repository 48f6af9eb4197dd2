// SPDX-License-Identifier: MIT
// A file name, cell, option or encoding name from the input as tovdump's
// messages and reports show it: every character that a terminal would take
// as a command, or that would turn the text around, is written out instead,
// so that no input can move the cursor, clear the screen, set the window's
// title or reverse a line through a message.
//
//   \a \b \t \n \v \f \r \e   the C0 controls with a letter of their own
//   \xHH                      the other C0 controls, DEL, and the bytes
//                             0x80-0x9F that are not part of UTF-8 (C1)
//   \uHHHH                    the C1 controls written in UTF-8 (U+0080-U+009F)
//                             and the bidirectional controls U+202A-U+202E
//                             and U+2066-U+2069
//   \\                        a backslash, so that each form above is
//                             unambiguous
//
// Every other byte stays as it is, UTF-8 and other high bytes included.
#pragma once

#include <string>
#include <string_view>

// `text` with its control characters (and backslashes) written out.
std::string Visible(std::string_view text);
