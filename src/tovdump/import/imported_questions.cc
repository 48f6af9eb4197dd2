// SPDX-License-Identifier: MIT
#include "tovdump/import/imported_questions.h"

#include "tovdump/records/source_line.h"
#include "tovdump/text/cp437_text.h"

std::string SourceOfQuestions(const ImportedQuestions& questions, bool utf8) {
  std::string source;
  // Each line with at most one blank after it and its line end, three bytes
  // a byte in UTF-8.
  std::size_t size = 0;
  for (const QuestionGroup& group : questions) {
    for (const std::string& line : group) size += line.size() + 1 + SourceLineEnd.size();
  }
  source.reserve(utf8 ? size * 3 : size);
  for (const QuestionGroup& group : questions) AppendSourceOfQuestion(group, utf8, source);
  return source;
}

void AppendSourceOfQuestion(const QuestionGroup& group, bool utf8, std::string& source) {
  std::string line;
  for (const std::string& field : group) {
    if (utf8) {
      line.clear();
      AppendSourceLine(line, field);
      AppendCp437ToUtf8(source, line);
    } else {
      AppendSourceLine(source, field);
    }
    source += SourceLineEnd;
  }
}
