// SPDX-License-Identifier: MIT
#include "tovdump/formats/csv_reader.h"

namespace {

// Where and why the table is malformed.
struct CsvProblem {
  std::int64_t line = 0;
  std::int64_t column = 0;  // in characters, from 1
  std::string text;
};

constexpr char Quote = '"';

// The reading position, with the line and the start of the line it is on.
struct Cursor {
  std::string_view text;
  std::size_t at = 0;
  std::int64_t line = 1;
  std::size_t lineStart = 0;

  bool AtEnd() const { return at >= text.size(); }
  char Peek(std::size_t ahead = 0) const {
    return at + ahead < text.size() ? text[at + ahead] : '\0';
  }
  // The column of `at` in characters: continuation bytes of UTF-8 do not count.
  std::int64_t Column() const {
    std::int64_t column = 1;
    for (std::size_t k = lineStart; k < at; ++k) {
      if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) ++column;
    }
    return column;
  }
  // Takes a line end (CR LF, LF or CR) at the position, if one is there.
  bool TakeLineEnd() {
    if (Peek() == '\r' && Peek(1) == '\n') {
      at += 2;
    } else if (Peek() == '\r' || Peek() == '\n') {
      at += 1;
    } else {
      return false;
    }
    ++line;
    lineStart = at;
    return true;
  }
};

bool Fail(const Cursor& cursor, std::string text, CsvProblem& problem) {
  problem = {cursor.line, cursor.Column(), std::move(text)};
  return false;
}

bool ReadQuoted(Cursor& cursor, char separator, std::string& field, CsvProblem& problem) {
  CsvProblem opened{cursor.line, cursor.Column(),
                    "a quoted field that is never closed (its quote is here)"};
  ++cursor.at;
  for (;;) {
    if (cursor.AtEnd()) {
      problem = opened;
      return false;
    }
    char c = cursor.Peek();
    if (c == Quote && cursor.Peek(1) == Quote) {
      field += Quote;
      cursor.at += 2;
    } else if (c == Quote) {
      ++cursor.at;
      break;
    } else if (c == '\r' || c == '\n') {
      std::size_t from = cursor.at;
      cursor.TakeLineEnd();
      field.append(cursor.text.substr(from, cursor.at - from));
    } else {
      field += c;
      ++cursor.at;
    }
  }
  char next = cursor.Peek();
  if (!cursor.AtEnd() && next != separator && next != '\r' && next != '\n') {
    return Fail(cursor, "only a separator or the row's end may follow a closing quote", problem);
  }
  return true;
}

bool ReadPlain(Cursor& cursor, char separator, std::string& field, CsvProblem& problem) {
  while (!cursor.AtEnd()) {
    char c = cursor.Peek();
    if (c == separator || c == '\r' || c == '\n') break;
    if (c == Quote) {
      return Fail(cursor,
                  "a quote inside a field that does not start with one; put the whole field in "
                  "quotes and double the quote",
                  problem);
    }
    field += c;
    ++cursor.at;
  }
  return true;
}

bool ReadRows(std::string_view text, char separator, std::vector<CsvRow>& rows,
              CsvProblem& problem) {
  rows.clear();
  Cursor cursor{text};
  std::int64_t place = 0;
  while (!cursor.AtEnd()) {
    CsvRow row{++place, cursor.line, {}};
    for (;;) {
      std::string field;
      bool read = cursor.Peek() == Quote ? ReadQuoted(cursor, separator, field, problem)
                                         : ReadPlain(cursor, separator, field, problem);
      if (!read) return false;
      row.fields.push_back(std::move(field));
      if (!cursor.AtEnd() && cursor.Peek() == separator) {
        ++cursor.at;
        continue;
      }
      cursor.TakeLineEnd();
      break;
    }
    bool empty = row.fields.size() == 1 && row.fields.front().empty();
    if (!empty) rows.push_back(std::move(row));
  }
  return true;
}

}  // namespace

Failure ReadCsv(std::string_view text, char separator, std::vector<CsvRow>& rows) {
  CsvProblem problem;
  if (ReadRows(text, separator, rows, problem)) return {};
  return "line " + std::to_string(problem.line) + ", column " + std::to_string(problem.column) +
         ": " + problem.text;
}
