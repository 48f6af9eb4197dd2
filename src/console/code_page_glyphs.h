// The PC's glyphs for the 256 character bytes (code page 437), as the display
// draws them on a UTF-8 terminal. The low bytes have picture glyphs here, so a
// control byte stored in the grid never reaches the terminal as a control.
#pragma once

#include <string>

// The Unicode character that the PC shows for the byte; byte 0 shows as a blank.
char32_t GlyphOf(unsigned char byte);
// Appends the byte's glyph in UTF-8.
void AppendGlyph(std::string& out, unsigned char byte);
