// SPDX-License-Identifier: MIT
// The lint's look at each question as the game will hold it (its fields cut
// and filled as the record stores them): a question whose text repeats an
// earlier one word for word, two equal answers, an empty answer, and a
// correct answer other than 1 to 4.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "files/question_group.h"

// One observation about a question, at a line of the source as the compiler
// counts lines; `otherLine`, when not 0, is a second line the text names.
struct QuestionFinding {
  enum Kind { Repeated, EqualAnswer, EmptyAnswer, CorrectNotOneToFour };
  Kind kind;
  std::int64_t line;
  std::int64_t otherLine;
  std::string text;  // where the text says "line #", the other line's number goes
};

class QuestionChecks {
 public:
  // Looks at question `question` (from 1), whose first line is `firstLine`.
  void Note(std::int64_t question, std::int64_t firstLine, const QuestionGroup& group,
            std::vector<QuestionFinding>& findings);

 private:
  // Question texts (both stored lines) seen so far, with their question and first line.
  std::unordered_map<std::string, std::pair<std::int64_t, std::int64_t>> seen_;
};

// The text of a finding with "line #" replaced by `otherLine`.
std::string WithOtherLine(const std::string& text, std::int64_t otherLine);
