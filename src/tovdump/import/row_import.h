// SPDX-License-Identifier: MIT
// The rows of a table below its header row (header_search.h), each made
// into a question: the question's lines from "question" (one text, wrapped
// into the two question lines; a line break in it says where the second
// line starts) or "question1" and "question2"; "answer1" to "answer4";
// "correct", as 1 to 4, A to D, or the exact text of one of the answers. Or
// a right answer beside wrong ones: "correct" as the right answer's text
// beside "wrong1" to "wrong3", read as answers 1 to 4, the right one first.
// Other columns are left alone, and rows whose cells are all empty skipped.
//
// The rows come one at a time, as a reader finds them, and only the question
// each one makes is kept: the table itself is never held.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tovdump/formats/column_names.h"
#include "tovdump/import/cp437_replacements.h"
#include "tovdump/import/header_search.h"
#include "tovdump/import/import_fields.h"
#include "tovdump/import/imported_questions.h"

// How the reasons name their places: a CSV's by row (and line) and column,
// a sheet's by the cell's reference (B7). A sheet's rows end at their last
// cell with text, so they may be shorter than the header row.
enum class TablePlaces { RowsAndColumns, Cells };

// How the table is read, as the operator asked.
struct TableReading {
  ColumnChoices columns;                      // --columns: headers for the import's columns
  Cp437Replacements* replacements = nullptr;  // --translit: the replacements made
  bool correctFromZero = false;               // the correct column's 0 to 3 are answers 1 to 4
  // Each question's control bytes kept (ImportedRows::cells), for the
  // notes on them.
  bool keepControlBytes = false;
};

// Where each of the questions made came from, in the same order.
struct ImportedRows {
  std::vector<std::int64_t> rows;
  // With keepControlBytes, the control bytes (under 0x20 and DEL) typed in
  // the question's cells, one after another (empty where they hold none, as
  // nothing else in them is looked at); else nothing.
  std::vector<std::string> cells;
};

class RowImport {
 public:
  // The rows below `header`, whose places must be free of reasons; the
  // questions go into `questions`, every reason against them into `errors`,
  // each naming its row and column.
  RowImport(const TableHeader& header, ImportedQuestions& questions, ImportErrors& errors,
            TablePlaces style, const TableReading& reading);

  // A row: its place among all rows and its first line, then its fields in
  // order, each valid until the row ends. EndRow is false once no more rows
  // are wanted (the row would be question 32768).
  void StartRow(std::int64_t row, std::int64_t line);
  void AddField(std::string_view field);
  bool EndRow();
  // After the last row.
  void Finish();
  // Where the questions came from, taken once the rows are done.
  ImportedRows TakeRows() { return std::move(found_); }

 private:
  bool MakeQuestionLines(QuestionGroup& group);
  int CorrectAnswer();
  void RefuseCorrectCell(std::string_view cell, std::string_view given);
  void JudgeCountedFromZero();
  std::string CellPlace(ImportColumn column) const;

  ImportedQuestions& questions_;
  ImportErrors& errors_;
  TablePlaces style_;
  Cp437Replacements* replacements_;
  bool correctFromZero_;
  bool keepControlBytes_;
  // The header row's columns.
  ColumnPlaces places_;
  bool rightAndWrong_;  // the correct column is the right answer, beside wrong1 to wrong3
  std::size_t width_;   // the header row's fields
  std::vector<std::uint8_t> columnAt_;  // the column read from each field place, or ImportColumns
  ImportedRows found_;
  // The row under way.
  std::int64_t row_ = 0;
  std::int64_t line_ = 0;
  std::size_t fields_ = 0;
  bool empty_ = true;  // no field of the row holds more than blanks
  std::array<std::string_view, ImportColumns> cells_;
  // Kept from row to row for the room their strings hold.
  QuestionGroup group_;    // the lines of the row's question
  std::string unwrapped_;  // its question's text before it is wrapped
  std::string typed_;      // the control bytes of the row's cells, with keepControlBytes_
  // The correct column as a whole: whether each cell with something in it
  // is 0 to 3, and the rows holding 0, each refused, with its reason's place
  // among the errors, so that a column counted from 0 is told once instead.
  bool correctZeroToThree_ = true;
  std::vector<std::int64_t> zeroRows_;
  std::vector<std::size_t> zeroErrors_;
};
