// SPDX-License-Identifier: MIT
// The separator of a CSV as every locale writes it: a comma, or a semicolon
// where the comma is the decimal mark (Excel in German, French, Dutch ...),
// or a tab; Excel's own "sep=;" first line says it, else it is the one the
// header row holds most of, outside quotes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

struct CsvSeparator {
  char separator = ',';
  std::size_t start = 0;       // where the table starts: after a "sep=" line
  std::int64_t firstLine = 1;  // the file's line the table starts on
};

// The separator of `text`: a "sep=X" first line's (honoured and passed
// over, even beside `given`), else `given` (--separator), else the one the
// header row (its first line with something in it) holds most of, a comma
// where it holds none; with `tabs`, a tab unless "sep=" or `given` says else.
CsvSeparator FindCsvSeparator(std::string_view text, std::optional<char> given, bool tabs);
// Whether the first line of `text` is a header row separated by tabs: it
// holds a tab, and one of its fields names a column of the import.
bool StartsWithTabHeader(std::string_view text);
