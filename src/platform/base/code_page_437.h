// SPDX-License-Identifier: MIT
// The PC's character set, code page 437: the one table from its 256 bytes to
// Unicode, used by the screen to draw the grid on a UTF-8 terminal and by
// tovdump to turn question texts into UTF-8 and back.
//
// The low bytes have their picture glyphs (1 is a smiling face, 10 an
// inverse circle), so a control byte never reaches a terminal or a text as a
// control. Byte 0 is the one exception, in two ways:
// - on the screen it is drawn as a blank, as the PC draws it;
// - as text it is U+0000, so that every byte has a character of its own and
//   no two bytes share one. No character turns back into byte 0: a question
//   source can never hold a NUL (the compiler drops it), so a NUL in a text
//   is always a mistake, never a byte to write.
#pragma once

#include <string>

// The character that the screen draws for the byte; byte 0 is a blank.
char32_t Cp437Glyph(unsigned char byte);
// The byte's character in a text: its glyph, except that byte 0 is U+0000.
// Different bytes give different characters.
char32_t Cp437Character(unsigned char byte);
// The byte for a character: the inverse of Cp437Character for bytes 1 to 255
// (U+0020 is the space 0x20, U+00A0 the no-break space 0xFF), and the ASCII
// control characters U+0001 to U+001F and U+007F as the bytes of the same
// value. False for U+0000 and for every character that code page 437 lacks.
bool Cp437ByteOf(char32_t character, unsigned char& byte);
// Appends `character` to `out` in UTF-8.
void AppendUtf8(std::string& out, char32_t character);
// Appends the byte's screen glyph in UTF-8.
void AppendGlyph(std::string& out, unsigned char byte);
