// SPDX-License-Identifier: MIT
// Questions from the seven-line source format itself, written in UTF-8 by a
// modern editor: any line ends (CR LF, LF or a lone CR), a byte-order mark
// already dropped. Each line becomes its field as it stands, converted to
// code page 437; the seventh line is the correct answer's one character.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "tovdump/import/import_fields.h"
#include "tovdump/import/imported_questions.h"

// The questions of `text` into `questions`; every reason against them into
// `errors`, each naming its line; with `replacements` (--translit),
// characters without a code page 437 byte are replaced. With `firstLines`,
// the line each question made starts at, from 1.
void ImportText(std::string_view text, ImportedQuestions& questions, ImportErrors& errors,
                Cp437Replacements* replacements = nullptr,
                std::vector<std::int64_t>* firstLines = nullptr);
