// SPDX-License-Identifier: MIT
// Line numbers as an editor counts them, from the lines as the compiler
// reads them. An editor ends a line at CR LF, at a lone CR and at a lone LF;
// the compiler only at a CR (with the LF after it), keeping any other LF, and
// a CR straight after such an LF, as characters of its line. So each line
// end of the compiler is one line end of an editor, and inside a compiler
// line every LF, and every CR that no LF follows, is one more.
//
// The compiler drops NUL bytes, which an editor shows; a NUL between a CR
// and an LF inside a line would make them two line ends for an editor and
// one here. No editor writes such a file.
#pragma once

#include <cstdint>
#include <string_view>

// The editor's line ends inside the text of one compiler line.
std::int64_t EditorLineEndsWithin(std::string_view line);
