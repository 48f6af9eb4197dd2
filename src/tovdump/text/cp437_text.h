// SPDX-License-Identifier: MIT
// Question texts between code page 437, the bytes the records hold, and
// UTF-8, through the platform's one table of the PC character set: every byte
// has a character of its own (the control bytes their picture glyphs), so a
// text converted to UTF-8 and back gives the same bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The bytes as UTF-8, each byte its character (byte 0 is U+0000).
std::string Cp437ToUtf8(std::string_view bytes);
// The bytes as the game's screen shows them, in UTF-8 (byte 0 is a blank).
std::string Cp437AsShown(std::string_view bytes);

// Why a UTF-8 text has no code page 437 form.
struct Cp437Problem {
  std::size_t character = 0;  // the place of the character, from 1
  char32_t codePoint = 0;
  bool notUtf8 = false;  // the bytes there are not UTF-8 at all
  // "U+20AC '€' has no byte in code page 437", or the like.
  std::string Text() const;
};

// `utf8` as code page 437 bytes into `bytes`; false with the first problem.
bool Utf8ToCp437(std::string_view utf8, std::string& bytes, Cp437Problem& problem);
