// SPDX-License-Identifier: MIT
// Questions from the banks that quiz platforms share (Aiken, GIFT, Moodle XML,
// Open Trivia DB), made into the source's fields by the import's own rules:
// the question wrapped into its two lines (a line break in it says where the
// second starts), each answer one field, code page 437 throughout. A question
// that cannot be a record is a reason against the bank, or, on request, left out.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tovdump/banks/opentdb_encoding.h"
#include "tovdump/import/import_command.h"
#include "tovdump/import/import_fields.h"
#include "tovdump/import/import_notes.h"
#include "tovdump/import/imported_questions.h"

// Whether `format` is one of the platforms' banks.
bool IsBankFormat(ImportFormat format);
// The format of a .txt file by its content: Aiken or GIFT when it says so,
// else the seven-line format.
ImportFormat TextFormatByContent(std::string_view text);
// How a bank is read: its format, and what the operator said of it.
struct BankReading {
  ImportFormat format = ImportFormat::Aiken;
  // With --translit, where characters code page 437 lacks are replaced and counted.
  Cp437Replacements* replacements = nullptr;
  std::optional<OpenTdbEncoding> opentdbEncoding;  // --opentdb-encoding; none: told by the texts
};

// The questions of the bank `text`, read as `how` says, into `questions`;
// every reason against them into `errors`, each naming its question and line
// or field: with its skipUnfit, a question that cannot be a record, whatever
// the reason, is left out and named there. What the reading left out or
// chose (an image, the bank's encoding) is added to `notes`. `places` names
// each question made, for the notes.
void ImportBank(const BankReading& how, std::string_view text, ImportedQuestions& questions,
                ImportErrors& errors, std::vector<std::string>& notes, QuestionPlaces& places);
