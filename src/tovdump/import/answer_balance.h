// SPDX-License-Identifier: MIT
// --shuffle-answers: each question's answers moved to new places, so that
// across the bank the correct answer stands about as often at 1, 2, 3 and 4;
// the same seed gives the same questions. It works on the questions an import
// has made, before they are written, whatever the import read them from.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "tovdump/import/imported_questions.h"

// The seed of --shuffle-answers given without one, so that importing the same
// table again gives the same source.
inline constexpr std::uint64_t DefaultShuffleSeed = 1;

// What the shuffle did to a bank.
struct AnswerBalance {
  std::uint64_t seed = 0;
  std::size_t questions = 0;
  std::size_t moved = 0;      // questions whose lines changed
  std::size_t referring = 0;  // left alone: an answer refers to the others or to places
  std::size_t blank = 0;      // left alone: an answer is blank, and a gap would show
  std::size_t unplaced = 0;   // left alone: the correct answer is no place from 1 to 4
  // How many questions have their correct answer at 1, 2, 3 and 4.
  std::array<std::size_t, 4> before{};
  std::array<std::size_t, 4> after{};
};

// Moves the answers of `questions`, each correct answer's number following
// it, so that the correct places come out as even as the questions left
// alone allow: every place given a moved question ends with no more than one
// question over the place with the fewest.
AnswerBalance BalanceAnswers(ImportedQuestions& questions, std::uint64_t seed);

// How many questions have their correct answer at 1, 2, 3 and 4.
std::array<std::size_t, 4> CorrectPlaces(const ImportedQuestions& questions);

// The operator's account of the shuffle, two lines without their ends:
// what was moved and left alone, then the correct places before and after.
std::array<std::string, 2> AnswerBalanceReport(const AnswerBalance& balance);
