// SPDX-License-Identifier: MIT
// The database written out as a stream of records: back as its source (plain
// or UTF-8), as JSON, as CSV, as a workbook, or as an Aiken or GIFT bank. Answers with
// tovdump's exit status.
#pragma once

#include <string>

#include "tovdump/formats/table_shape.h"

// What the database is written out as.
enum class ExportForm {
  Source,  // the source it was compiled from (no mode option)
  Json,    // --json
  Csv,     // --csv
  Xlsx,    // --xlsx
  Aiken,   // --aiken
  Gift,    // --gift
};

// How a table export (--csv, --xlsx) is written.
struct TableExport {
  TableShape shape;    // --one-question-column, --correct-letters
  bool bom = false;    // --bom: a UTF-8 byte-order mark before the CSV, for Excel
  bool force = false;  // --force: -o replaces a sheet with columns the export does not write
};

// The database `input` ("-": standard input) as `form`, to `output` (-o FILE;
// empty or "-": standard output), its texts decoded from code page 437 with
// `utf8`: the whole output, or nothing and the reasons.
int DumpDatabase(const std::string& input, const std::string& output, ExportForm form, bool utf8,
                 const TableExport& table = {});
