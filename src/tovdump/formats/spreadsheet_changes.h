// SPDX-License-Identifier: MIT
// The cells of a CSV that a spreadsheet changes as it opens the file: it
// reads "007" as the number 7, "1/3" as a date, "1e5" as 1.00E+05, and runs
// "=2+2" as a formula (the known CSV injection), so that the answer saved
// again is no longer the one exported. The CSV's bytes stay as they are; the
// export names these cells, and a workbook of text cells keeps them.
#pragma once

#include <string_view>

// What a spreadsheet makes of `cell` as it opens a CSV ("runs it as a
// formula"), or null when it keeps the text as it is.
const char* SpreadsheetChange(std::string_view cell);
