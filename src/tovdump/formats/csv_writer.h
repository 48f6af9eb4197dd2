// SPDX-License-Identifier: MIT
// A question database as CSV (RFC 4180) in UTF-8, for a spreadsheet: a header
// row, then one row per record, CR LF after each row.
//
//   question1,question2,answer1,answer2,answer3,answer4,correct
//
// Each cell is its field without the spaces that fill it out, each byte its
// code page 437 character (control bytes as their picture glyphs, so no cell
// holds a line break or a tab). A cell is quoted when it holds a comma or a
// quote or starts or ends with a blank, and a quote in it is doubled.
// `tovdump --import` reads such a file back into the source of the same
// database; a record that cannot make that trip (a field with a byte no
// source line can hold, a correct answer other than 1 to 4, which the import
// would read otherwise) is a fault of the export.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tovdump/formats/table_shape.h"
#include "tovdump/records/database_check.h"

// The header row's names, in field order: the columns of every table export,
// the two question lines as one "question" column in that shape.
std::vector<std::string> TableColumnNames(const TableShape& shape = {});
// The cells of one record as UTF-8 texts, in field order, in `shape`.
std::vector<std::string> TableRecordCells(std::string_view record, const TableShape& shape = {});
// The header row, with its line end.
std::string CsvHeader(const TableShape& shape = {});
// The row of one record, with its line end, appended to `csv`.
void AppendCsvRecord(std::string_view record, std::string& csv, const TableShape& shape = {});
// One cell's text as CSV, quoted where it must be.
std::string CsvCell(std::string_view utf8);
// Whether the record's correct answer makes the trip: 1 to 4.
bool CorrectAnswerMakesTheTrip(std::string_view record);
// The faults of record `index` beyond those of the source: a correct answer
// that the import would not read back as the same byte.
void FindCsvTripFaults(std::uint64_t index, std::string_view record,
                       std::vector<DatabaseFault>& faults);
