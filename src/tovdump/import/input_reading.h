// SPDX-License-Identifier: MIT
// An input's bytes read by the import's rules into its questions, and where
// each stands in the input: the one reading that --import writes a source
// from and that --diff compiles a spreadsheet side from.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tovdump/base/failure.h"
#include "tovdump/formats/column_names.h"
#include "tovdump/import/answer_order.h"
#include "tovdump/import/cp437_replacements.h"
#include "tovdump/import/import_command.h"
#include "tovdump/import/import_fields.h"
#include "tovdump/import/import_notes.h"
#include "tovdump/workbook/workbook_kind.h"

// The input as read: the questions imported from it (not yet a source) and
// all that the reading found on the way.
struct InputAsRead {
  ImportedQuestions questions;
  QuestionPlaces places;
  // The reasons against the input, any of which keeps its questions from
  // use, and with skipUnfit those of the questions left out.
  ImportErrors errors;
  // What the reading noted: a title row skipped above a table's header row,
  // a bank's images left out, its encoding.
  std::vector<std::string> headerNotes;
  Cp437Replacements replacements;  // what translit replaced
  std::string decoded;             // with an encoding, the line of the characters it decoded
  bool table = false;              // read as a table (a sheet, CSV or TSV)
  bool lines = false;              // read as the seven-line format
  // RightFirst when the input's author chose no order of the answers, the
  // right one read first: the import spreads them unless told otherwise.
  AnswerOrder answerOrder = AnswerOrder::Authors;
};

// How an input is read: a sheet of a workbook, or a text in a format (a
// table, the seven-line format, a quiz platform's bank).
struct InputReading {
  WorkbookKind workbook = WorkbookKind::None;  // None: a text
  ImportFormat format = ImportFormat::Csv;     // a text's: Csv, Tsv or Text
  std::string encoding;                        // a text's; empty: UTF-8
  std::string sheet;                           // a workbook's; empty: the first
  bool textByContent = false;  // a Text may be told an Aiken or GIFT bank by what it holds
  bool skipUnfit = false;      // questions that cannot be records left out, not refused
  std::optional<OpenTdbEncoding> opentdbEncoding;  // an Open Trivia DB bank's; none: told
  ColumnChoices columns;          // a table's headers for the import's columns (--columns)
  bool correctFromZero = false;   // a table's correct column counts from 0 (--correct-from-zero)
  bool translit = false;          // characters code page 437 lacks replaced (--translit)
  std::optional<char> separator;  // a CSV's separator; none: found (--separator)
};

// The questions of `bytes` (every byte of the input, taken), read as `how`
// says, into `read`. The failure, when the bytes are no workbook or sheet
// that can be read, or not text in the encoding, gives the cause alone.
Failure ReadQuestionsOfInput(std::string& bytes, const InputReading& how, InputAsRead& read);
