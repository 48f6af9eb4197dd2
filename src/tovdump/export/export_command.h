// SPDX-License-Identifier: MIT
// The database written out as a stream of records: back as its source (plain
// or UTF-8), as JSON, as CSV, as a workbook, or as an Aiken or GIFT bank. Answers with
// tovdump's exit status.
#pragma once

#include <string>

#include "tovdump/formats/table_shape.h"
#include "tovdump/io/output_forms.h"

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

// One export: which database, where to, and in what form.
struct ExportRequest {
  std::string input;   // the database; "-": standard input
  std::string output;  // -o FILE; empty or "-": standard output
  ExportForm form = ExportForm::Source;
  // The texts of the source and JSON forms; the others are UTF-8 always.
  TextForm texts = TextForm::Decoded;
  TableExport table = {};  // the shape of --csv and --xlsx
};

// The database as the request asks: the whole output, or nothing and the
// reasons.
int DumpDatabase(const ExportRequest& request);
