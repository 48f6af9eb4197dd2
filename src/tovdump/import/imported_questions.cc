// SPDX-License-Identifier: MIT
#include "tovdump/import/imported_questions.h"

#include "tovdump/records/source_line.h"

std::string SourceOfQuestions(const ImportedQuestions& questions) {
  std::string source;
  std::size_t size = 0;
  for (const QuestionGroup& group : questions) {
    for (const std::string& line : group) size += line.size() + 1 + SourceLineEnd.size();
  }
  source.reserve(size);
  for (const QuestionGroup& group : questions) {
    for (const std::string& line : group) {
      AppendSourceLine(source, line);
      source += SourceLineEnd;
    }
  }
  return source;
}
