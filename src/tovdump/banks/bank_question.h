// SPDX-License-Identifier: MIT
// A question bank as a quiz platform shares it, read into the questions of
// this game's shape (a text, four answers, one of them right) in UTF-8, the
// questions of any other shape named, and what keeps the file from being read.
// The import makes the source's fields of these by its own rules.
#pragma once

#include <array>
#include <string>
#include <vector>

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
};

struct TextFindings;
// Whether the question at `place`, whose texts gave `found`, can be taken:
// the media left out noted, a reference that names nothing a fault.
bool TakeFindings(const std::string& place, const TextFindings& found, Bank& bank);

// "has N answers" in words for the few counts a bank has, for the unfit shapes.
std::string AnswerCount(std::size_t count);
