// SPDX-License-Identifier: MIT
// A question bank as a quiz platform shares it, read into the questions of
// this game's shape (a text, four answers, one of them right) in UTF-8, the
// questions of any other shape named, and what keeps the file from being read.
// The import makes the source's fields of these by its own rules.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tovdump/records/format_limits.h"

struct BankQuestion {
  std::string place;                   // "question 3, line 12", as messages name it
  std::string text;                    // a line break in it says where line 2 starts
  std::array<std::string, 4> answers;  // in the order the bank gives them
  int correct = 0;                     // 1 to 4
};

// A question of another shape: where it is, and what it is.
struct UnfitQuestion {
  std::string place;
  std::string shape;  // "is a true/false question", "has three answers", ...
};

// A question of this game's shape whose text cannot be made as the bank
// means it (a reference that names no character, an answer marked twice).
struct QuestionFault {
  std::string place;
  std::string reason;
};

struct Bank {
  std::vector<BankQuestion> questions;
  std::vector<UnfitQuestion> unfit;
  std::vector<QuestionFault> faults;
  std::vector<std::string> errors;  // each with its place: the file cannot be read as it is
  std::vector<std::string> notes;   // each with its place: what the reading left out or chose

  // Where a reader stops, so that no bank is held past what a database can
  // take: at one question more than a database holds (the import refuses
  // it), or at more questions of other shapes, faults and errors than that.
  bool Full() const {
    return questions.size() > MostQuestions ||
           unfit.size() + faults.size() + errors.size() > MostQuestions;
  }
};

// The most bytes one text of a bank may hold as written, markup included:
// far more than a question's two lines or an answer, however it is written.
// A longer one is refused before it is decoded or copied.
inline constexpr std::size_t MostBankTextBytes = 1024 * 1024;
// The reason against such a text.
std::string TooLongBankText();

// Ends the reading of a full bank: when questions of other shapes and errors
// filled it, one more error says that the rest is not read.
void EndFullBank(Bank& bank);

struct TextFindings;
// Whether the question at `place`, whose texts gave `found`, can be taken:
// the media left out noted, a reference that names nothing a fault.
bool TakeFindings(const std::string& place, const TextFindings& found, Bank& bank);

// "has N answers" in words for the few counts a bank has, for the unfit shapes.
std::string AnswerCount(std::size_t count);
