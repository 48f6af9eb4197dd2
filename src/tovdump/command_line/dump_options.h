// SPDX-License-Identifier: MIT
// tovdump's command line: what to do, with which files, and where the output goes.
#pragma once

#include <string>
#include <vector>

enum class DumpMode {
  Source,   // the database written back as its source (no mode option)
  Json,     // --json
  Csv,      // --csv
  Xlsx,     // --xlsx
  Check,    // --check
  Lint,     // --lint
  Import,   // --import
  Diff,     // --diff
  Stats,    // --stats
  Help,     // --help
  Version,  // --version
};

struct DumpOptions {
  DumpMode mode = DumpMode::Source;
  std::vector<std::string> inputs;  // one file; two for --diff; "-" is standard input
  std::string output;               // -o FILE; empty or "-": standard output
  bool json = false;                // --json with --diff or --stats: the report as JSON
  bool utf8 = false;                // --utf8: texts decoded from code page 437
  std::string format;               // --format csv|tsv|text|xlsx|ods|xls for --import
  std::string encoding;             // --encoding NAME for --import; empty: UTF-8
  std::string sheet;                // --sheet NAME for --import of a workbook; empty: the first
};

// Reads the arguments after the program name into `options`; the answer is
// what is wrong with them, or empty.
std::string ParseDumpOptions(int argc, const char* const* argv, DumpOptions& options);
// The text of --help.
std::string DumpUsageText();
