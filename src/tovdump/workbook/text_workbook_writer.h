// SPDX-License-Identifier: MIT
// A workbook (.xlsx) of one sheet in which every cell is a text, written
// through libxlsxwriter: each cell stored as a string, and every cell and
// column formatted as Text (@), so that no spreadsheet takes 2,130, 1974,
// 007 or 1/2 for a number or a date, on opening or on typing into it, and
// the import reads each cell back as the very text written.
#pragma once

#include <string>
#include <vector>

#include "tovdump/base/failure.h"

struct TextSheet {
  std::string name;
  std::vector<double> widths;                  // each column's width, in characters
  std::vector<std::vector<std::string>> rows;  // UTF-8 texts; the header row first
};

// The workbook of `sheet`, written to the file `path` (replaced), with the
// library's scratch files in `scratchFolder`, or the failure: a system
// call's failure is told by its cause. The library writes lines of its own
// on standard error at a failure; the caller silences them.
Failure WriteTextWorkbook(const std::string& path, const std::string& scratchFolder,
                          const TextSheet& sheet);
