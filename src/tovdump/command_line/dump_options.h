// SPDX-License-Identifier: MIT
// tovdump's command line: what to do, with which files, and where the output goes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tovdump/base/failure.h"
#include "tovdump/export/export_command.h"
#include "tovdump/import/import_command.h"

// What tovdump does; one mode a run.
enum class DumpMode {
  Source,   // the database written back as its source (no mode option)
  Json,     // --json alone: the database as JSON
  Csv,      // --csv
  Xlsx,     // --xlsx
  Check,    // --check
  Lint,     // --lint
  Import,   // --import
  Diff,     // --diff
  Stats,    // --stats
  List,     // --list
  Aiken,    // --aiken: the database as an Aiken bank
  Gift,     // --gift: the database as a GIFT bank
  Help,     // -h, --help
  Version,  // -V, --version
};

// The form of the --diff and --stats reports.
enum class ReportForm {
  Text,  // lines for the operator
  Json,  // --json beside --diff or --stats: one JSON document, for tools
};

struct DumpOptions {
  DumpMode mode = DumpMode::Source;
  std::vector<std::string>
      inputs;          // one file; two for --diff; any for --import; "-": standard input
  std::string output;  // -o FILE; empty or "-": standard output
  ReportForm report = ReportForm::Text;
  bool utf8 = false;      // --utf8: texts decoded from code page 437
  bool bytes = false;     // --bytes: texts as their bytes, where text is the default
  bool asStored = false;  // --as-stored with --list: each question as its record holds it
  bool newFile = false;   // --new-file with --diff: a missing side is empty
  std::optional<ImportFormat> format;  // --format for --import; none: by content and name
  std::string encoding;                // --encoding NAME for --import; empty: UTF-8
  std::string sheet;                   // --sheet NAME for --import of a workbook; empty: the first
  ColumnChoices columns;               // --columns for --import: headers for its columns
  bool translit = false;               // --translit for --import
  std::optional<char> separator;       // --separator for --import
  TableExport table;                   // --one-question-column, --correct-letters, --bom, --force
  bool skipUnfit = false;              // --skip-unfit for --import
  bool correctFromZero = false;        // --correct-from-zero for --import
  // --opentdb-encoding for --import; none: told by the bank's texts
  std::optional<OpenTdbEncoding> opentdbEncoding;
  // --shuffle-answers[=SEED] for --import: the seed; none: no shuffle
  std::optional<std::uint64_t> shuffleSeed;
  bool keepAnswerOrder = false;  // --keep-answer-order for --import
};

// Reads the arguments after the program name into `options`, or tells what
// is wrong with them.
Failure ParseDumpOptions(int argc, const char* const* argv, DumpOptions& options);
// The text of --help.
std::string DumpUsageText();
