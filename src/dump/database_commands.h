// SPDX-License-Identifier: MIT
// The modes of tovdump that read one database as a stream of records: the
// database back as its source (plain or UTF-8), as JSON, as CSV, and the
// layout check. Each answers with tovdump's exit status.
#pragma once

#include <string>

// What the database is written out as.
enum class ExportForm {
  Source,  // the source it was compiled from (no mode option)
  Json,    // --json
  Csv,     // --csv
};

// The database `input` ("-": standard input) as `form`, to `output` (-o FILE;
// empty or "-": standard output), its texts decoded from code page 437 with
// `utf8`: the whole output, or nothing and the reasons.
int DumpDatabase(const std::string& input, const std::string& output, ExportForm form, bool utf8);
// --check: every fault on standard output, then a summary line.
int CheckDatabaseFile(const std::string& input);
