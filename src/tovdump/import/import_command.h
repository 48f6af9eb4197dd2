// SPDX-License-Identifier: MIT
// --import: a question source made from a spreadsheet's CSV or TSV, from a
// sheet of a workbook (.xlsx, .ods), or from the seven-line format in UTF-8,
// written whole or not at all.
#pragma once

#include <string>

struct ImportRequest {
  std::string input;     // the table or text; "-" is standard input
  std::string output;    // -o FILE; empty or "-": standard output
  std::string format;    // --format csv|tsv|text|xlsx|ods|xls; empty: by content and name
  std::string encoding;  // --encoding NAME; empty: UTF-8
  std::string sheet;     // --sheet NAME of a workbook; empty: the first
};

int ImportQuestions(const ImportRequest& request);
