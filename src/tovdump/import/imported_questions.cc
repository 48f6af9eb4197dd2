// SPDX-License-Identifier: MIT
#include "tovdump/import/imported_questions.h"

#include <algorithm>

#include "tovdump/records/source_line.h"
#include "tovdump/text/cp437_text.h"

// Keeps the lines of all questions end to end in one text, with a list of offsets that marks where
// each line starts and the last one ends. Adding a question appends to both; replacing one
// rewrites its stretch in place. The source is made by reading the fields back in order, each
// encoded as a source line, in code page 437 or UTF-8.
ImportedQuestions::ImportedQuestions(std::initializer_list<QuestionGroup> groups) {
  for (const QuestionGroup& group : groups) push_back(group);
}

void ImportedQuestions::clear() {
  text_.clear();
  // The leading 0 must stay, as push_back adds only ends: lines of 2 and 1 bytes give 0, 2, 3.
  starts_.assign(1, 0);
}

void ImportedQuestions::reserve(std::size_t questions, std::size_t bytes) {
  starts_.reserve(questions * Lines + 1);
  text_.reserve(bytes);
}

void ImportedQuestions::push_back(const QuestionGroup& group) {
  for (const std::string& line : group) {
    text_ += line;
    starts_.push_back(static_cast<std::uint32_t>(text_.size()));
  }
}

QuestionGroup ImportedQuestions::Group(std::size_t question) const {
  QuestionGroup group;
  for (std::size_t line = 0; line < Lines; ++line) group[line] = Line(question, line);
  return group;
}

// The new lines must total as many bytes as the old, since later questions do not move. Lines of 3
// and 5 bytes turned into 5 and 3 shift only the start between them.
void ImportedQuestions::Replace(std::size_t question, const QuestionGroup& group) {
  std::size_t at = question * Lines;
  for (std::size_t line = 0; line < Lines; ++line) {
    std::copy(group[line].begin(), group[line].end(), text_.begin() + starts_[at + line]);
    starts_[at + line + 1] = starts_[at + line] + static_cast<std::uint32_t>(group[line].size());
  }
}

std::string SourceOfQuestions(const ImportedQuestions& questions, bool utf8) {
  std::string source;
  // Each line with at most one blank after it and its line end, three bytes
  // a byte in UTF-8.
  std::size_t size = 0;
  for (std::size_t at = 0; at < questions.size(); ++at) {
    for (std::size_t line = 0; line < ImportedQuestions::Lines; ++line) {
      size += questions.Line(at, line).size() + 1 + SourceLineEnd.size();
    }
  }
  source.reserve(utf8 ? size * 3 : size);
  for (std::size_t at = 0; at < questions.size(); ++at) {
    AppendSourceOfQuestion(questions, at, utf8, source);
  }
  return source;
}

void AppendSourceOfQuestion(const ImportedQuestions& questions, std::size_t question, bool utf8,
                            std::string& source) {
  std::string line;
  for (std::size_t place = 0; place < ImportedQuestions::Lines; ++place) {
    std::string_view field = questions.Line(question, place);
    if (utf8) {
      line.clear();
      AppendSourceLine(line, field);
      AppendCp437ToUtf8(source, line);
    } else {
      AppendSourceLine(source, field);
    }
    // Added outside the conversion, so the line end has the same bytes in both encodings.
    source += SourceLineEnd;
  }
}
