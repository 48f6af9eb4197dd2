// SPDX-License-Identifier: MIT
// An input's bytes read by the import's rules into its questions, and where
// each stands in the input: the one reading that --import writes a source
// from and that --diff compiles a spreadsheet side from.
#pragma once

#include <string>

#include "tovdump/base/failure.h"
#include "tovdump/import/import_command.h"
#include "tovdump/import/import_fields.h"
#include "tovdump/import/import_notes.h"

struct QuestionsOfInput {
  ImportedQuestions questions;
  QuestionPlaces places;
  ImportErrors errors;  // the reasons against the input; any keeps its questions from use
};

// The questions of `bytes` (every byte of the input, taken) in `format`,
// decoded from `encoding` (empty: UTF-8), into `read`. The failure, when
// the bytes are not text in that encoding, gives the cause alone.
Failure ReadQuestionsOfInput(std::string& bytes, ImportFormat format, const std::string& encoding,
                             QuestionsOfInput& read);
