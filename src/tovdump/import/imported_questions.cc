// SPDX-License-Identifier: MIT
#include "tovdump/import/imported_questions.h"

#include "tovdump/records/source_line.h"
#include "tovdump/text/cp437_text.h"

std::string SourceOfQuestions(const ImportedQuestions& questions, bool utf8) {
  std::string source;
  for (const QuestionGroup& group : questions) {
    for (const std::string& line : group) {
      source += utf8 ? Cp437ToUtf8(SourceLineFor(line)) : SourceLineFor(line);
      source += SourceLineEnd;
    }
  }
  return source;
}
