// SPDX-License-Identifier: MIT
// Comma- and tab-separated tables as spreadsheets write them (RFC 4180):
// fields in double quotes may hold the separator, line breaks and quotes
// (doubled, ""); rows end in CR LF, LF or CR. A field that starts with a
// quote is a quoted field; a quote anywhere else is an ordinary character of
// the field, as LibreOffice, gnumeric and Python's csv module read it
// (`The phrase "Magnum Opus" means?,Great work`), and such fields are counted
// for a note. Anything but a separator or a row's end after a closing quote
// is an error rather than a guess.
//
// The table is read in one pass, a field at a time, each field a view into
// the text: nothing is kept of the rows already read, so a table of any
// shape takes time in proportion to its length and no memory beyond it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tovdump/base/failure.h"

struct CsvRow {
  std::int64_t row;   // the row's place among all rows, from 1, as a spreadsheet numbers it
  std::int64_t line;  // the file's line the row starts on, from 1
  std::vector<std::string> fields;
};

// One field of a row that is not empty.
struct CsvField {
  std::int64_t row;   // as CsvRow::row
  std::int64_t line;  // as CsvRow::line
  // The field's text: a view into the table, or, for a field with doubled
  // quotes, into the reader's copy of it; valid until the next row starts.
  std::string_view text;
  bool first;  // the row's first field
  bool last;   // the row's last field
};

class CsvReader {
 public:
  // `text` (UTF-8) must outlive the reader; its first line is the file's
  // `firstLine` (after a line the reader is not given, such as "sep=;").
  CsvReader(std::string_view text, char separator, std::int64_t firstLine = 1);

  // The next field; false at the end of the table, or at its first problem
  // (Failed() then says so). A row of one empty field (an empty line) is
  // counted but not given.
  bool Next(CsvField& field);
  bool Failed() const { return failed_; }
  // The fields read so far that hold a quote without starting with one, and
  // the first rows they stand in (at most PlainQuoteRowsKept, each once).
  static constexpr std::size_t PlainQuoteRowsKept = 5;
  std::int64_t PlainQuoteFields() const { return plainQuoteFields_; }
  const std::vector<std::int64_t>& PlainQuoteRows() const { return plainQuoteRows_; }
  bool MorePlainQuoteRows() const { return morePlainQuoteRows_; }  // beyond those kept
  // The first problem, as "line L, column C: text" (C in characters, from 1).
  Failure Problem() const;

 private:
  bool ReadQuoted(std::string_view& value);
  bool ReadPlain(std::string_view& value);
  void TakeLineEnd();
  bool Fail(std::size_t at, std::int64_t line, std::size_t lineStart, const char* text);
  char* Unquoted(std::size_t from);

  std::string_view text_;
  char separator_;
  std::size_t at_ = 0;
  std::int64_t line_ = 1;
  std::size_t lineStart_ = 0;
  std::int64_t row_ = 0;
  std::int64_t rowLine_ = 1;
  bool rowEnded_ = true;
  bool firstField_ = true;
  bool failed_ = false;
  std::int64_t problemLine_ = 0;
  std::int64_t problemColumn_ = 0;
  const char* problemText_ = "";
  std::int64_t plainQuoteFields_ = 0;
  std::vector<std::int64_t> plainQuoteRows_;
  bool morePlainQuoteRows_ = false;
  // The texts of the row's fields with doubled quotes, one after another.
  std::unique_ptr<char[]> unquoted_;
  std::size_t unquotedSize_ = 0;
  std::size_t unquotedUsed_ = 0;
};

// Every row of `text` (UTF-8) that is not empty, into `rows`, or the first
// problem, as "line L, column C: text" (C in characters, from 1). A row of
// one empty field (an empty line) is counted but not kept.
Failure ReadCsv(std::string_view text, char separator, std::vector<CsvRow>& rows);
