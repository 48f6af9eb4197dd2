// SPDX-License-Identifier: MIT
// Questions from the banks that quiz platforms share (Aiken, GIFT, Moodle XML,
// Open Trivia DB), made into the source's fields by the import's own rules:
// the question wrapped into its two lines (a line break in it says where the
// second starts), each answer one field, code page 437 throughout. A question
// that cannot be a record is a reason against the bank, or, on request, left out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tovdump/import/import_command.h"
#include "tovdump/import/import_fields.h"
#include "tovdump/import/import_notes.h"
#include "tovdump/import/imported_questions.h"

// Whether `format` is one of the platforms' banks.
bool IsBankFormat(ImportFormat format);
// The format of a .txt file by its content: Aiken or GIFT when it says so,
// else the seven-line format.
ImportFormat TextFormatByContent(std::string_view text);
// The questions of the bank `text`, in `format`, into `questions`; every
// reason against them into `errors`, each naming its question and line or
// field: with its skipUnfit, a question that cannot be a record, whatever
// the reason, is left out and named there. With `replacements`
// (--translit), characters code page 437 lacks are replaced and counted
// there. `places` names each question made, for the notes.
void ImportBank(ImportFormat format, std::string_view text, Cp437Replacements* replacements,
                ImportedQuestions& questions, ImportErrors& errors, QuestionPlaces& places);
