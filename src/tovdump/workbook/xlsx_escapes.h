// SPDX-License-Identifier: MIT
// The "_xHHHH_" form of an .xlsx text: a character that XML cannot carry (a
// CR, a control byte) is written as its four hex digits between "_x" and
// "_", so a text that holds such a form itself has its "_" written as
// "_x005F_". Both ways are here, so that a text written and read again is
// the text it was.
#pragma once

#include <string>
#include <string_view>

// A text of the workbook with each "_xHHHH_" read back as its character.
std::string WithoutXlsxEscapes(std::string_view text);
// `text` as a workbook stores it: each "_" that begins an "_xHHHH_" form
// written as "_x005F_", so that a reader takes the form as written.
std::string WithXlsxEscapesKept(std::string_view text);
