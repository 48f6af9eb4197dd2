// SPDX-License-Identifier: MIT
// The questions an import has made: each the seven lines of a source group,
// in code page 437, as the record will store them, and the source they make.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "files/question_group.h"

// The lines of all the questions one after another in one text, each line
// found by where it starts: a bank of 32767 questions is two allocations,
// not one for every line that outgrows a string's own room.
class ImportedQuestions {
 public:
  static constexpr std::size_t Lines = 7;

  ImportedQuestions() = default;
  ImportedQuestions(std::initializer_list<QuestionGroup> groups);

  std::size_t size() const { return (starts_.size() - 1) / Lines; }
  bool empty() const { return size() == 0; }
  void clear();
  // Room for `questions` questions of `bytes` in all, claimed as they come.
  void reserve(std::size_t questions, std::size_t bytes);
  void push_back(const QuestionGroup& group);

  // Line `line` (0 to 6) of question `question`.
  std::string_view Line(std::size_t question, std::size_t line) const {
    std::size_t at = question * Lines + line;
    return std::string_view(text_).substr(starts_[at], starts_[at + 1] - starts_[at]);
  }
  // A copy of a question's lines.
  QuestionGroup Group(std::size_t question) const;
  // The question's lines changed to `group`, which holds as many bytes in all
  // (the same lines in another order, as the answers' shuffle makes).
  void Replace(std::size_t question, const QuestionGroup& group);

  bool operator==(const ImportedQuestions&) const = default;

 private:
  std::string text_;
  // Where each line starts in text_, and then where the last one ends.
  std::vector<std::uint32_t> starts_{0};
};

// The source of the questions: seven lines each, CR LF line ends; with
// `utf8`, each line's bytes as their code page 437 characters, for a person
// to read.
std::string SourceOfQuestions(const ImportedQuestions& questions, bool utf8 = false);
// The seven source lines of question `question`, as SourceOfQuestions writes
// them, appended to `source`.
void AppendSourceOfQuestion(const ImportedQuestions& questions, std::size_t question, bool utf8,
                            std::string& source);
