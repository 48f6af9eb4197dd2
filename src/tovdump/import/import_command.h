// SPDX-License-Identifier: MIT
// --import: a question source made from a spreadsheet's CSV or TSV, from a
// sheet of a workbook (.xlsx, .ods), from the seven-line format in UTF-8, or
// from a quiz platform's bank, or from several of them joined in order,
// written whole or not at all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tovdump/banks/opentdb_encoding.h"
#include "tovdump/formats/column_names.h"

// What the import reads: a table with a header row, or the seven-line format.
enum class ImportFormat {
  Csv,      // comma-separated
  Tsv,      // tab-separated
  Text,     // seven lines a question, in UTF-8
  Xlsx,     // a workbook of a spreadsheet's own format
  Ods,      // an OpenDocument workbook
  Xls,      // the older binary workbook, refused with what to save it as
  Aiken,    // a quiz platform's plain text: options "A." to "D.", "ANSWER: B"
  Gift,     // a quiz platform's GIFT: "question {=right ~wrong ~wrong ~wrong}"
  Moodle,   // Moodle XML, its multichoice questions
  OpenTdb,  // Open Trivia DB's JSON
};

// How the import reads its inputs and makes its questions: its options.
struct ImportChoices {
  std::optional<ImportFormat> format;  // --format; none: by content and name
  std::string encoding;                // --encoding NAME; empty: UTF-8
  std::string sheet;                   // --sheet NAME of a workbook; empty: the first
  ColumnChoices columns;               // --columns: headers for the import's columns
  bool translit = false;               // --translit: the nearest code page 437 text
  std::optional<char> separator;       // --separator for CSV; none: "sep=", else the header's
  // --shuffle-answers[=SEED]: the seed; none: the answers stay as written
  std::optional<std::uint64_t> shuffleSeed;
  bool skipUnfit = false;  // --skip-unfit: a bank's questions of another shape left out
  // --keep-answer-order: an input without an order keeps its right answer at 1
  bool keepAnswerOrder = false;
  bool correctFromZero = false;  // --correct-from-zero: a table's correct column 0 to 3
  // --opentdb-encoding: an Open Trivia DB bank's; none: told by its texts
  std::optional<OpenTdbEncoding> opentdbEncoding;
};

struct ImportRequest {
  // The tables, texts or banks, each read by its own format and joined in
  // order; "-" is standard input.
  std::vector<std::string> inputs;
  std::string output;  // -o FILE; empty or "-": standard output
  ImportChoices choices;
};

int ImportQuestions(const ImportRequest& request);
