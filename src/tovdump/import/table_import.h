// SPDX-License-Identifier: MIT
// Questions from a spreadsheet's table (CSV or TSV rows, or a sheet's). The header row
// names the columns, in any order and spelling (column_names.h): "question" (one text, wrapped
// into the two question lines; a line break in it says where the second line
// starts) or "question1" and "question2"; "answer1" to "answer4"; "correct",
// as 1 to 4, A to D, or the exact text of one of the answers. Or a right
// answer beside wrong ones: "correct" as the right answer's text beside
// "wrong1" to "wrong3", read as answers 1 to 4, the right one first. Other columns
// are left alone. Rows whose cells are all empty are skipped. The header row
// is the first of the first rows that names the columns: a title above it is
// skipped, with a note.
//
// The rows come one at a time, as a reader finds them, and only the question
// each one makes is kept: the table itself is never held.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tovdump/formats/column_names.h"
#include "tovdump/formats/csv_reader.h"
#include "tovdump/import/cp437_replacements.h"
#include "tovdump/import/import_fields.h"
#include "tovdump/import/imported_questions.h"

// How the reasons name their places: a CSV's by row (and line) and column,
// a sheet's by the cell's reference (B7). A sheet's rows end at their last
// cell with text, so they may be shorter than the header row.
enum class TablePlaces { RowsAndColumns, Cells };

// How the operator asked for the table to be read, and where the notes on
// its header go.
struct TableReading {
  ColumnChoices columns;                      // --columns: headers for the import's columns
  Cp437Replacements* replacements = nullptr;  // --translit: the replacements made
  std::vector<std::string>* notes = nullptr;  // a title row skipped above the header row
  bool correctFromZero = false;               // the correct column's 0 to 3 are answers 1 to 4
  // Set when the table holds a right answer beside wrong ones: the right
  // one is then answer 1, in no order of the author's.
  bool* rightFirst = nullptr;
};

class TableImport {
 public:
  // The columns the import reads, by their names in the header row.
  enum Column {
    Question,
    Question1,
    Question2,
    Answer1,
    Answer2,
    Answer3,
    Answer4,
    Correct,
    Wrong1,
    Wrong2,
    Wrong3,
    Columns
  };

  // The questions go into `questions`, every reason against them into
  // `errors`, each naming its row and column. With `questionRows`, the row
  // each question came from, in the same order; with `questionCells`, the
  // control bytes (under 0x20 and DEL) typed in that row's cells, one after
  // another (empty where they hold none, as nothing else in them is looked
  // at).
  TableImport(ImportedQuestions& questions, ImportErrors& errors,
              std::vector<std::int64_t>* questionRows = nullptr,
              std::vector<std::string>* questionCells = nullptr,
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

 private:
  bool EndHeaderRow();
  bool JudgeHeader();
  void PlaceHeaderColumns(std::vector<std::string>& found, std::size_t& others);
  void JudgeHeaderColumns(std::vector<std::string> found, std::size_t others);
  void NoteSkippedTitle();
  bool EndQuestionRow();
  bool MakeQuestionLines(QuestionGroup& group);
  int CorrectAnswer();
  void RefuseCorrectCell(std::string_view cell, std::string_view given);
  void JudgeCountedFromZero();
  std::string RowPlace() const;
  std::string CellPlace(Column column) const;

  ImportedQuestions& questions_;
  ImportErrors& errors_;
  std::vector<std::int64_t>* questionRows_;
  std::vector<std::string>* questionCells_;
  TablePlaces style_;
  TableReading reading_;
  // The rows looked at for the header row, and the one that names most columns.
  std::size_t headerRowsSeen_ = 0;
  std::int64_t firstRow_ = 0;
  std::vector<std::string> headerFields_;  // the row under way, while the header is looked for
  std::vector<std::string> bestFields_;
  std::int64_t bestRow_ = 0;
  std::int64_t bestLine_ = 0;
  std::size_t bestNamed_ = 0;
  std::size_t bestFilled_ = 0;  // the fields with something in them
  bool header_ = true;          // the next row is the header row
  bool done_ = false;
  std::array<std::optional<std::size_t>, Columns> places_;
  bool rightAndWrong_ = false;  // the correct column is the right answer, beside wrong1 to wrong3
  std::vector<std::uint8_t> columnAt_;  // the column read from each field place, or Columns
  std::size_t width_ = 0;               // the header row's fields
  // The row under way.
  std::int64_t row_ = 0;
  std::int64_t line_ = 0;
  std::size_t fields_ = 0;
  bool empty_ = true;  // no field of the row holds more than blanks
  std::array<std::string_view, Columns> cells_;
  // Kept from row to row for the room their strings hold.
  QuestionGroup group_;    // the lines of the row's question
  std::string unwrapped_;  // its question's text before it is wrapped
  std::string typed_;      // the control bytes of the row's cells, when questionCells_ is wanted
  // The correct column as a whole: whether each cell with something in it
  // is 0 to 3, and the rows holding 0, each refused, with its reason's place
  // among the errors, so that a column counted from 0 is told once instead.
  bool correctZeroToThree_ = true;
  std::vector<std::int64_t> zeroRows_;
  std::vector<std::size_t> zeroErrors_;
};

// Which of the header row's columns the import reads: those named as one
// of its columns (by a spelling, or by --columns); none (an empty list) when
// the row names fewer than two, as it is then a title above the header row.
std::vector<bool> ColumnsImported(const std::vector<std::string>& header,
                                  const ColumnChoices& choices = {});

// The questions of `rows` (the header row first, or after a title) into
// `questions`; every reason against them into `errors`, each naming its row
// and column. With `questionRows`, the row each question came from, in the
// same order.
void ImportTable(const std::vector<CsvRow>& rows, ImportedQuestions& questions,
                 ImportErrors& errors, std::vector<std::int64_t>* questionRows = nullptr,
                 TablePlaces style = TablePlaces::RowsAndColumns, TableReading reading = {});
