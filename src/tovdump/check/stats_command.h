// SPDX-License-Identifier: MIT
// --stats FILE: the counts of a database or a source, as text or JSON. FILE
// is taken for a database when it is empty or starts with the number of
// record 1 (the bytes 01 00) or a NUL byte, which no source written by hand
// starts with, and for a source otherwise. Standard input or a pipe is held
// in a temporary file first, so that it can be looked at before it is read.
#pragma once

#include <string>

#include "tovdump/io/output_forms.h"

// What to count and the form of the counts.
struct StatsRequest {
  std::string operand;  // the database or source; "-": standard input
  ReportForm report = ReportForm::Text;
  TextForm texts = TextForm::Decoded;  // the JSON report's texts
};

int CountQuestions(const StatsRequest& request);
