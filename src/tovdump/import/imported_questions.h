// SPDX-License-Identifier: MIT
// The questions an import has made: each the seven lines of a source group,
// in code page 437, as the record will store them, and the source they make.
#pragma once

#include <string>
#include <vector>

#include "files/question_group.h"

using ImportedQuestions = std::vector<QuestionGroup>;

// The source of the questions: seven lines each, CR LF line ends; with
// `utf8`, each line's bytes as their code page 437 characters, for a person
// to read.
std::string SourceOfQuestions(const ImportedQuestions& questions, bool utf8 = false);
// The seven source lines of one question, as SourceOfQuestions writes them,
// appended to `source`.
void AppendSourceOfQuestion(const QuestionGroup& group, bool utf8, std::string& source);
