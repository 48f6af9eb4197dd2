// SPDX-License-Identifier: MIT
// What one line of a question source can carry, by the compiler's reading
// rules, and the line that gives back a field exactly.
//
// No line can give a NUL byte (the compiler drops it), a 0x1A byte (it ends
// the data), nor a CR that does not follow an LF (it ends the line). Every
// other byte, LF included, is a character of a line.
//
// A field becomes the line of its bytes without the spaces that fill it out
// (the compiler fills them in again). When that leaves an LF as the last
// byte, one space follows it, because an LF directly before the line end's CR
// would make that CR a character of the line; the space is either filling the
// compiler puts back anyway or, on a full field, one byte past the width that
// the compiler cuts. A field that starts with an LF needs nothing: the line
// end before it is CR LF, and only that one LF belongs to the line end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The place of the first byte of `text` that no source line can give, or
// npos; `why` then says what it is and why.
std::size_t FirstUnwritableByte(std::string_view text, std::string_view& why);
// Whether `text` holds a NUL, a 0x1A or a CR anywhere: only a text that does
// can hold a byte no line can give.
bool MayHoldUnwritableBytes(std::string_view text);
// The source line that gives back `field` exactly (the field holds no
// unwritable byte), without its line end.
std::string SourceLineFor(std::string_view field);
// The same line, appended to `source`.
void AppendSourceLine(std::string& source, std::string_view field);
// The line end the compiler reads and tovdump writes.
inline constexpr std::string_view SourceLineEnd = "\r\n";
