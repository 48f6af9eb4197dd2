// SPDX-License-Identifier: MIT
// Questions from a spreadsheet's table (CSV or TSV rows, or a sheet's): its
// header row looked for first (header_search.h), which names the columns in
// any order and spelling (column_names.h), then the rows below it, each made
// into a question (row_import.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tovdump/formats/csv_reader.h"
#include "tovdump/import/answer_order.h"
#include "tovdump/import/header_search.h"
#include "tovdump/import/import_fields.h"
#include "tovdump/import/imported_questions.h"
#include "tovdump/import/row_import.h"

// What a table gives beside its questions.
struct TableFound {
  ImportedRows questions;          // where each question came from
  std::vector<std::string> notes;  // a title row skipped above the header row
  // RightFirst when the table holds a right answer beside wrong ones: the
  // right one is then answer 1, in no order of the author's.
  AnswerOrder answerOrder = AnswerOrder::Authors;
};

class TableImport {
 public:
  // The questions go into `questions`, every reason against them into
  // `errors`, each naming its row and column.
  TableImport(ImportedQuestions& questions, ImportErrors& errors,
              TablePlaces style = TablePlaces::RowsAndColumns, TableReading reading = {});

  // A row, the header row first: its place among all rows and its first line,
  // then its fields in order, each valid until the row ends. EndRow is false
  // once no more rows are wanted (the header row is refused, or the row would
  // be question 32768).
  void StartRow(std::int64_t row, std::int64_t line);
  void AddField(std::string_view field);
  bool EndRow();
  // A whole row at once, as StartRow, AddField and EndRow.
  bool AddRow(const CsvRow& row);
  // After the last row.
  void Finish();
  // What the table gave, taken once: after Finish, or where the reading
  // stopped before its end.
  TableFound TakeFound();

 private:
  bool StartQuestions(const TableHeader& header);

  ImportedQuestions& questions_;
  ImportErrors& errors_;
  TablePlaces style_;
  TableReading reading_;
  HeaderSearch search_;
  std::optional<RowImport> rows_;  // once the header row is found
  TableFound found_;
  bool done_ = false;
  // The row under way while the header row is looked for.
  std::int64_t row_ = 0;
  std::int64_t line_ = 0;
  std::vector<std::string> headerFields_;
};

// The questions of `rows` (the header row first, or after a title) into
// `questions`; every reason against them into `errors`, each naming its row
// and column.
TableFound ImportTable(const std::vector<CsvRow>& rows, ImportedQuestions& questions,
                       ImportErrors& errors, TablePlaces style = TablePlaces::RowsAndColumns,
                       TableReading reading = {});
