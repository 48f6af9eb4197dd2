// SPDX-License-Identifier: MIT
#include "tovdump/import/imported_questions.h"

#include "tovdump/records/source_line.h"

std::string SourceOfQuestions(const ImportedQuestions& questions) {
  std::string source;
  for (const QuestionGroup& group : questions) {
    for (const std::string& line : group) {
      source += SourceLineFor(line);
      source += SourceLineEnd;
    }
  }
  return source;
}
