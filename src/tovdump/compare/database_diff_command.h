// SPDX-License-Identifier: MIT
// --diff OLD NEW: what changed between the records of OLD and NEW, on
// standard output, each a sound database, or a source or spreadsheet as a
// compile would make it (diff_side.h). Exit status as diff's: 0 the same,
// 1 they differ, 2 trouble.
#pragma once

#include <string>

#include "tovdump/io/output_forms.h"

// One comparison: its two sides and the form of its report.
struct DiffRequest {
  std::string older;     // OLD; "-": standard input
  std::string newer;     // NEW; "-": standard input
  bool newFile = false;  // --new-file: a missing side is taken as empty
  ReportForm report = ReportForm::Text;
  TextForm texts = TextForm::Decoded;  // the JSON report's texts
};

int DiffDatabases(const DiffRequest& request);
