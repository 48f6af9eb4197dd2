// SPDX-License-Identifier: MIT
// tovdump's command line: what to do, with which files, and where the output goes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tovdump/base/failure.h"
#include "tovdump/export/export_command.h"
#include "tovdump/import/import_command.h"
#include "tovdump/io/output_forms.h"

// What tovdump does; one mode a run. The refusal of a second mode names the
// mode options in this order. Version stays last: the table of what each
// mode runs is held to it at compile time.
enum class DumpMode {
  Source,   // the database written back as its source (no mode option)
  Json,     // --json alone: the database as JSON
  Csv,      // --csv
  Check,    // --check
  Lint,     // --lint
  Import,   // --import
  Diff,     // --diff
  Stats,    // --stats
  List,     // --list
  Xlsx,     // --xlsx
  Aiken,    // --aiken: the database as an Aiken bank
  Gift,     // --gift: the database as a GIFT bank
  Help,     // -h, --help
  Version,  // -V, --version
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
  TableExport table;      // --one-question-column, --correct-letters, --bom, --force
  ImportChoices import;   // --import's options
};

// Reads the arguments after the program name into `options`, or tells what
// is wrong with them.
Failure ParseDumpOptions(int argc, const char* const* argv, DumpOptions& options);
// The text of --help.
std::string DumpUsageText();

// What the table says of the option named `longName` ("--sheet"), for the
// test that holds --help's usage lines to it: whether it goes with `mode`,
// and the mode a mode option chooses.
bool DumpOptionGoesWith(std::string_view longName, DumpMode mode);
std::optional<DumpMode> DumpModeChosenBy(std::string_view longName);
