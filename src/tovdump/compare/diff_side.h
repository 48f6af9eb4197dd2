// SPDX-License-Identifier: MIT
// One side of --diff, told by its content: a database, read as it is; a
// spreadsheet (or a quiz platform's bank, by its name), read by the import's
// rules; any other file a question source, read by the compiler's own
// reader. A spreadsheet or a source is compiled in memory, each question
// made into its record by the compiler's record code, so that what is
// compared is what a run would write. With --new-file a name that no file
// has is a side of no records, as for the first round, before any run has
// left an OLDDATA.
#pragma once

#include <string>

#include "platform/system/file_system.h"
#include "tovdump/base/failure.h"
#include "tovdump/compare/database_diff.h"
#include "tovdump/import/input_reading.h"
#include "tovdump/io/input_file.h"
#include "tovdump/io/spreadsheet_input.h"

enum class DiffSideKind {
  Database,     // records, read as they are
  Source,       // the seven-line source, compiled
  Spreadsheet,  // a table or bank the import reads, compiled
  Missing,      // no such file, taken as empty (--new-file)
};

struct DiffSide {
  InputFile input;
  OpenFile held;  // a pipe's bytes, held so that its start can be looked at
  DiffSideKind kind = DiffSideKind::Database;
  SpreadsheetFacts spreadsheet;
  bool workbook = false;  // a spreadsheet that is a workbook, its kind told by its bytes
  InputReading reading;   // how the import reads a spreadsheet
};

// Opens `operand` into `side` and tells its kind: a database by its first
// bytes, a spreadsheet by its header row or its first bytes (or, where they
// say nothing, by a name the import knows, but .txt), else a source. With
// `missingIsEmpty`, a name no file has is a Missing side. A failure is about
// the side's name.
Failure OpenDiffSide(const std::string& operand, bool missingIsEmpty, DiffSide& side);
// The records that a compile of a source or spreadsheet side would write,
// into `records`. What keeps the side from compiling is told on standard
// error where there are many reasons, and the failure is about the side's name.
Failure CompileDiffSide(DiffSide& side, DatabaseRecords& records);
