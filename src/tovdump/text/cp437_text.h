// SPDX-License-Identifier: MIT
// Question texts between code page 437, the bytes the records hold, and
// UTF-8, through the platform's one table of the PC character set: every byte
// has a character of its own (the control bytes their picture glyphs), so a
// text converted to UTF-8 and back gives the same bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tovdump/base/failure.h"

// The bytes as UTF-8, each byte its character (byte 0 is U+0000).
std::string Cp437ToUtf8(std::string_view bytes);
// The same, appended to `text`.
void AppendCp437ToUtf8(std::string& text, std::string_view bytes);
// The same, written at `out`, which has room for three bytes a byte and
// sixteen more; the answer is the end of what was written.
char* WriteCp437AsUtf8(std::string_view bytes, char* out);
// The same for bytes that may be read sixteen past any place before their
// end (a field of a record copied with room after it), which spares the
// conversion a tail taken byte by byte.
char* WriteCp437AsUtf8Padded(std::string_view bytes, char* out);
// The bytes as the game's screen shows them, in UTF-8 (byte 0 is a blank).
std::string Cp437AsShown(std::string_view bytes);

// `utf8` as code page 437 bytes into `bytes`, or why it has none at its first
// character that has none: "character 3: U+20AC '€' has no byte in code page
// 437", or the like.
Failure Utf8ToCp437(std::string_view utf8, std::string& bytes);
