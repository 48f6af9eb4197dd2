// SPDX-License-Identifier: MIT
// --import: a question source made from a spreadsheet's CSV or TSV, or from
// the seven-line format in UTF-8, written whole or not at all.
#pragma once

#include <string>

struct ImportRequest {
  std::string input;     // the table or text; "-" is standard input
  std::string output;    // -o FILE; empty or "-": standard output
  std::string format;    // --format csv|tsv|text; empty: by the input's extension
  std::string encoding;  // --encoding NAME; empty: UTF-8
};

int ImportQuestions(const ImportRequest& request);
