// SPDX-License-Identifier: MIT
#include "tovdump/import/imported_questions.h"

#include "tovdump/records/source_line.h"

void ImportedQuestions::Add(const QuestionGroup& group) {
  for (const std::string& line : group) {
    lines_ += line;
    ends_.push_back(static_cast<std::uint32_t>(lines_.size()));
  }
}

void ImportedQuestions::Clear() {
  lines_.clear();
  ends_.clear();
}

ImportedQuestions::Lines ImportedQuestions::operator[](std::size_t index) const {
  Lines lines;
  std::size_t start = index == 0 ? 0 : ends_[index * 7 - 1];
  for (std::size_t k = 0; k < 7; ++k) {
    std::size_t end = ends_[index * 7 + k];
    lines[k] = std::string_view(lines_).substr(start, end - start);
    start = end;
  }
  return lines;
}

std::string SourceOfQuestions(const ImportedQuestions& questions) {
  std::string source;
  // Each line with at most one blank after it and its line end.
  source.reserve(questions.LineBytes() + questions.Size() * 7 * (1 + SourceLineEnd.size()));
  for (std::size_t index = 0; index < questions.Size(); ++index) {
    AppendSourceOfQuestion(questions[index], source);
  }
  return source;
}

void AppendSourceOfQuestion(const ImportedQuestions::Lines& lines, std::string& source) {
  for (std::string_view line : lines) {
    AppendSourceLine(source, line);
    source += SourceLineEnd;
  }
}
