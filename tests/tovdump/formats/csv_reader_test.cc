// SPDX-License-Identifier: MIT
// The table reader on the forms spreadsheets write: quoted fields with the
// separator, line breaks and doubled quotes in them, every kind of line end,
// and the malformed tables it refuses with the line and column.
#include "tovdump/formats/csv_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Fields = std::vector<std::string>;

struct ReadCase {
  const char* why;
  std::string text;
  char separator;
  std::vector<Fields> rows;
  std::vector<std::int64_t> rowNumbers;  // each kept row's place among all rows
  std::vector<std::int64_t> lines;       // each kept row's first line
};

// clang-format off
const ReadCase Reads[] = {
    {"plain fields, CR LF", "a,b\r\nc,d\r\n", ',', {{"a", "b"}, {"c", "d"}}, {1, 2}, {1, 2}},
    {"LF and lone CR end rows too", "a\nb\rc", ',', {{"a"}, {"b"}, {"c"}}, {1, 2, 3}, {1, 2, 3}},
    {"empty fields", ",,\r\n", ',', {{"", "", ""}}, {1}, {1}},
    {"a quoted separator and a doubled quote",
     "\"x, y\",\"say \"\"hi\"\"\"\r\n",
     ',',
     {{"x, y", "say \"hi\""}},
     {1},
     {1}},
    {"a line break inside quotes is part of the field; the next row's line counts it",
     "\"one\r\ntwo\",b\r\nc,d\r\n",
     ',',
     {{"one\r\ntwo", "b"}, {"c", "d"}},
     {1, 2},
     {1, 3}},
    {"an empty line is a row of its own, not kept", "a\r\n\r\nb\r\n", ',', {{"a"}, {"b"}}, {1, 3}, {1, 3}},
    {"no line end after the last row", "a,b", ',', {{"a", "b"}}, {1}, {1}},
    {"tabs separate, commas are text", "a,b\tc\r\n", '\t', {{"a,b", "c"}}, {1}, {1}},
    {"a quoted field in a tab-separated table", "\"a\tb\"\tc\n", '\t', {{"a\tb", "c"}}, {1}, {1}},
    {"an empty quoted field", "\"\",x\n", ',', {{"", "x"}}, {1}, {1}},
    {"a quote inside a field that does not start with one is a character of it",
     "The \"Magnum Opus\" is?,Great work,5'10\"\r\nx,\"\"\"quoted\"\"\",z\r\n",
     ',',
     {{"The \"Magnum Opus\" is?", "Great work", "5'10\""}, {"x", "\"quoted\"", "z"}},
     {1, 2},
     {1, 2}},
    {"doubled quotes in several fields of a row, each kept to the row's end",
     "\"a\"\"b\",\"c\"\"\",\"\"\"\"\"\"\r\n\"e\"\"\"\n",
     ',',
     {{"a\"b", "c\"", "\"\""}, {"e\""}},
     {1, 2},
     {1, 2}},
};
// clang-format on

TEST(ReadCsv, ReadsTheFormsSpreadsheetsWrite) {
  for (const ReadCase& c : Reads) {
    SCOPED_TRACE(c.why);
    std::vector<CsvRow> rows;
    Failure problem = ReadCsv(c.text, c.separator, rows);
    ASSERT_FALSE(problem) << problem.Cause();
    ASSERT_EQ(rows.size(), c.rows.size());
    for (std::size_t at = 0; at < rows.size(); ++at) {
      EXPECT_EQ(rows[at].fields, c.rows[at]);
      EXPECT_EQ(rows[at].row, c.rowNumbers[at]);
      EXPECT_EQ(rows[at].line, c.lines[at]);
    }
  }
}

// The reader's own fields, a view each, kept until their row ends: every
// one of them still reads as it should then.
TEST(CsvReader, GivesFieldsThatLastUntilTheirRowEnds) {
  for (const ReadCase& c : Reads) {
    SCOPED_TRACE(c.why);
    CsvReader reader(c.text, c.separator);
    CsvField field;
    std::vector<std::string_view> row;
    std::vector<Fields> rows;
    while (reader.Next(field)) {
      ASSERT_EQ(field.first, row.empty());
      row.push_back(field.text);
      if (!field.last) continue;
      rows.emplace_back(row.begin(), row.end());
      row.clear();
    }
    EXPECT_FALSE(reader.Failed()) << reader.Problem().Cause();
    EXPECT_EQ(rows, c.rows);
  }
}

// The fields that hold a quote without starting with one are counted, and
// the first rows they stand in named once each, for the import's note.
TEST(CsvReader, CountsThePlainQuotesItReads) {
  std::string text = "a,b\r\n";
  for (int row = 2; row <= 8; ++row) text += "say \"hi\",x\"y\r\n";
  text += "\"quoted \"\"only\"\"\",z\r\n";
  CsvReader reader(text, ',');
  CsvField field;
  while (reader.Next(field)) {
  }
  ASSERT_FALSE(reader.Failed()) << reader.Problem().Cause();
  EXPECT_EQ(reader.PlainQuoteFields(), 14);
  EXPECT_EQ(reader.PlainQuoteRows(), (std::vector<std::int64_t>{2, 3, 4, 5, 6}));
  EXPECT_TRUE(reader.MorePlainQuoteRows());
}

struct ProblemCase {
  const char* why;
  std::string text;
  std::int64_t line;
  std::int64_t column;
  const char* problem;  // a part of the text
};

// clang-format off
const ProblemCase Problems[] = {
    {"a quote that is never closed is named where it opens",
     "a,b\r\nc,\"open\r\nmore\r\n",
     2,
     3,
     "never closed"},
    {"text after a closing quote", "\"a\"b,c\r\n", 1, 4, "may follow a closing quote"},
    {"columns count characters, not bytes", "é,\"x\"y\r\n", 1, 6, "may follow a closing quote"},
};
// clang-format on

TEST(ReadCsv, RefusesMalformedTablesWithLineAndColumn) {
  for (const ProblemCase& c : Problems) {
    SCOPED_TRACE(c.why);
    std::vector<CsvRow> rows;
    Failure problem = ReadCsv(c.text, ',', rows);
    ASSERT_TRUE(problem);
    std::string place =
        "line " + std::to_string(c.line) + ", column " + std::to_string(c.column) + ": ";
    EXPECT_EQ(problem.Cause().rfind(place, 0), 0u) << problem.Cause();
    EXPECT_NE(problem.Cause().find(c.problem), std::string::npos) << problem.Cause();
  }
}

}  // namespace
