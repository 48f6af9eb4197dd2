// SPDX-License-Identifier: MIT
// Each export form as one row of a table: the faults that keep a record out
// of it, what it appends for a record and at the end, whether it holds the
// records until every one is read, and the words that refuse it. The export
// reads the row and never asks which form it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tovdump/base/failure.h"
#include "tovdump/export/export_command.h"
#include "tovdump/formats/table_shape.h"
#include "tovdump/records/database_check.h"

// When a form holds the records until every one is read.
enum class Holding {
  Never,              // each record written as it is read
  OneQuestionColumn,  // held while one question column may be chosen
  Always,             // a whole made at the end (a workbook)
};

struct ExportFormRow {
  ExportForm form;
  // The faults of record `index` (from 0) that keep it out of the output.
  void (*findFaults)(std::uint64_t index, std::string_view record,
                     std::vector<DatabaseFault>& faults);
  // As findFaults, counting them only: for a refusal that shows no more.
  std::size_t (*countFaults)(std::uint64_t index, std::string_view record);
  // Record `index`'s bytes onto `out`, its texts as `texts` where the form
  // has the choice; none for a form that makes its whole at the end.
  void (*appendRecord)(std::uint64_t index, std::string_view record, TextForm texts,
                       const TableShape& shape, std::string& out);
  // What follows the last of `records` records; none for nothing.
  void (*appendEnd)(std::uint64_t records, const TableShape& shape, std::string& out);
  // The whole output made of the `held` records; none for a form of records.
  Failure (*makeWhole)(std::string_view held, const TableShape& shape, std::string& out);
  Holding holds;
  bool byteOrderMark;  // --bom puts the UTF-8 mark before it
  bool cellChanges;    // the cells a spreadsheet changes on opening it are told
  bool masterSheet;    // -o replaces a sheet of columns only with --force
  // After "tovdump: NAME: ", when a fault keeps a record out.
  const char* refusal;
};

// Every form's row, in the order of ExportForm.
std::span<const ExportFormRow> ExportFormRows();
// The row of `form`.
const ExportFormRow& RowOf(ExportForm form);
