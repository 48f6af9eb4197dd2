// SPDX-License-Identifier: MIT
// Questions from a spreadsheet's table (CSV or TSV rows, or a sheet's). The header row
// names the columns, in any order and spelling (column_names.h): "question" (one text, wrapped
// into the two question lines; a line break in it says where the second line
// starts) or "question1" and "question2"; "answer1" to "answer4"; "correct",
// as 1 to 4, A to D, or the exact text of one of the answers. Other columns
// are left alone. Rows whose cells are all empty are skipped.
#pragma once

#include <string>
#include <vector>

#include "tovdump/formats/csv_reader.h"
#include "tovdump/formats/column_names.h"
#include "tovdump/import/import_fields.h"
#include "tovdump/import/imported_questions.h"

// How the reasons name their places: a CSV's by row (and line) and column,
// a sheet's by the cell's reference (B7). A sheet's rows end at their last
// cell with text, so they may be shorter than the header row.
enum class TablePlaces { RowsAndColumns, Cells };

// The most columns a sheet's row may have.
inline constexpr std::size_t MostSheetColumns = 16384;

// Which of the header row's columns the import reads: those named as one
// of its columns (by a spelling, or by --columns).
std::vector<bool> ColumnsImported(const std::vector<std::string>& header,
                                  const ColumnChoices& choices = {});

// The questions of `rows` (the header row first, or after a title among the
// first rows) into `questions`; every reason against them into `errors`, each
// naming its row and column. With `questionRows`, the row each question came
// from, in the same order; with `notes`, what was noted of the header (a
// title row skipped). `choices` are --columns' headers; with `replacements`
// (--translit), characters without a code page 437 byte are replaced.
void ImportTable(const std::vector<CsvRow>& rows, ImportedQuestions& questions,
                 ImportErrors& errors, std::vector<std::int64_t>* questionRows = nullptr,
                 TablePlaces style = TablePlaces::RowsAndColumns,
                 const ColumnChoices& choices = {}, std::vector<std::string>* notes = nullptr,
                 Cp437Replacements* replacements = nullptr);
