// SPDX-License-Identifier: MIT
// Comma- and tab-separated tables as spreadsheets write them (RFC 4180):
// fields in double quotes may hold the separator, line breaks and quotes
// (doubled, ""); rows end in CR LF, LF or CR. A quote inside a field that
// does not start with one, or anything but a separator or a row's end after a
// closing quote, is an error rather than a guess. A tab-separated table is
// read by the same rules with a tab as the separator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tovdump/base/failure.h"

struct CsvRow {
  std::int64_t row;   // the row's place among all rows, from 1, as a spreadsheet numbers it
  std::int64_t line;  // the file's line the row starts on, from 1
  std::vector<std::string> fields;
};

// Every row of `text` (UTF-8) that is not empty, into `rows`, or the first
// problem, as "line L, column C: text" (C in characters, from 1). A row of
// one empty field (an empty line) is counted but not kept.
Failure ReadCsv(std::string_view text, char separator, std::vector<CsvRow>& rows);
