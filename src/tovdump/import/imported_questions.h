// SPDX-License-Identifier: MIT
// The questions an import has made: each the seven lines of a source group,
// in code page 437, as the record will store them, and the source they make.
// The lines are kept one after another in one text, so that a bank of any
// size costs its bytes and a few more, not a string a line.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "files/question_group.h"

class ImportedQuestions {
 public:
  using Lines = std::array<std::string_view, 7>;

  void Add(const QuestionGroup& group);
  std::size_t Size() const { return ends_.size() / 7; }
  bool Empty() const { return ends_.empty(); }
  void Clear();
  // Room for lines of `bytes` bytes in all, claimed as they come: an import
  // gives no more bytes than its text holds.
  void Reserve(std::size_t bytes) { lines_.reserve(bytes); }
  // The bytes of every line together.
  std::size_t LineBytes() const { return lines_.size(); }
  // The lines of question `index` (from 0), valid until the next Add.
  Lines operator[](std::size_t index) const;

 private:
  std::string lines_;                // every line, one after another
  std::vector<std::uint32_t> ends_;  // where each line ends in lines_
};

// The source of the questions: seven lines each, CR LF line ends.
std::string SourceOfQuestions(const ImportedQuestions& questions);
// The seven source lines of one question, appended to `source`.
void AppendSourceOfQuestion(const ImportedQuestions::Lines& lines, std::string& source);
