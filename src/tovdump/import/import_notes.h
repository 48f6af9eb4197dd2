// SPDX-License-Identifier: MIT
// What the import notes of the questions it made, without keeping them out
// of the source: a control byte in a field, which the game shows as its
// glyph (a tab as ○); an empty question, an empty answer and an answer equal
// to another of its question, as --lint names them; and a question whose text
// repeats an earlier one word for word (both lines as the record holds them),
// which the game would ask twice. Each note names the question where the operator edits it: a
// spreadsheet's row, or a line of a text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tovdump/import/imported_questions.h"

// Where the questions stand in the input: a spreadsheet's rows, each
// question one row, or a text's lines, each field one line.
struct QuestionPlaces {
  bool lines = false;               // seven lines a question, not one row
  std::vector<std::int64_t> first;  // each question's row, or its first line, from 1
  // Each question's cells or lines as typed, in UTF-8. A control byte is
  // noted only where the input holds that control character itself, not the
  // picture glyph that the operator typed to stand for it (♥ for 0x03).
  std::vector<std::string> typed;
  // A bank's questions by their own places ("question 3, line 12"), which
  // then stand for `first`; empty for a table or a text.
  std::vector<std::string> named;
  // With several inputs joined, each question's input as messages name it,
  // and `named` holds every place; empty for one input.
  std::vector<std::string> inputs;
};

// "row 9", "line 15" or a bank's own place, of question `question`.
std::string QuestionPlace(const QuestionPlaces& places, std::size_t question);

// A note on one question.
struct ImportNote {
  std::size_t question;
  std::string text;  // from its place on
};

// The notes on `questions`, in order, each at its place in the input; a
// repeat of a question of another input names that input too.
std::vector<ImportNote> ImportNotes(const ImportedQuestions& questions,
                                    const QuestionPlaces& places);
