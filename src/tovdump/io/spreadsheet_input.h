// SPDX-License-Identifier: MIT
// A spreadsheet given where a database or a question source is wanted,
// recognised by its first bytes and answered with the import command that
// makes a source of it:
// - a table whose first row is a header with commas, semicolons or tabs
//   between its cells, naming a question column and an answer column
//   (Excel's "sep=X" line before it, a UTF-8 byte-order mark, and UTF-16 as
//   Excel's "Unicode Text" writes it are looked past);
// - a workbook: a zip file (PK 03 04, as .xlsx and .ods are), or an old
//   Excel file (D0 CF 11 E0).
// The header's names are compared as people type them: without case, blanks,
// "_" and "-" ("Question", "Answer 1", "answer_a", "Option 2", "Choice D").
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tovdump/base/failure.h"

enum class SpreadsheetKind {
  None,            // not a spreadsheet
  CommaTable,      // CSV with commas
  SemicolonTable,  // CSV with semicolons, as Excel writes it in many locales
  TabTable,        // TSV
  Workbook,        // a zip: .xlsx, .ods
  OldWorkbook,     // .xls
};

struct SpreadsheetFacts {
  SpreadsheetKind kind = SpreadsheetKind::None;
  bool utf16 = false;  // a table in UTF-16, with its byte-order mark
};

// How many first bytes the recognition looks at.
inline constexpr std::size_t SpreadsheetLookBytes = 4096;

// What the first bytes of a file say it is.
SpreadsheetFacts RecogniseSpreadsheet(std::string_view start);
// The answer to a spreadsheet: tovdump's words, then the command they end
// with, its names quoted as shell words (a message writes the words Visible
// and the command as it stands).
struct SpreadsheetReply {
  std::string words;         // "a spreadsheet's CSV, ... make the source from it with: "
  SuggestedCommand command;  // "tovdump --import bank.csv -o BASEBALL.TXT"; empty for none

  std::string Whole() const { return words + command.words; }
};

// The answer to a spreadsheet given as `wanted` ("a database", "a question
// source"): what it is, and the command that makes a source of it, e.g.
//   "a spreadsheet's CSV, not a question source; make the source from it
//    with: tovdump --import bank.csv -o BASEBALL.TXT"
// With `toListing`, the command pipes the source into tovdump --list.
SpreadsheetReply SpreadsheetAnswer(const SpreadsheetFacts& facts, const std::string& operand,
                                   std::string_view wanted, bool toListing = false);
