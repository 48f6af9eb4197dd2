// SPDX-License-Identifier: MIT
// The shape of a table export, as the operator's own sheet has it: the two
// question lines as one "question" column, and the correct answer as a
// letter. One column is written only where every record's lines, joined with
// a blank, wrap back into the same two lines; a letter only where it cannot
// also be read as another answer's text. The import reads either shape back
// into the same source.
#pragma once

#include <string>
#include <string_view>

struct TableShape {
  bool oneQuestionColumn = false;  // --one-question-column
  bool correctLetters = false;     // --correct-letters: A to D, not 1 to 4
};

// Whether the record's two question lines, joined with a blank (or the first
// alone when the second is empty), wrap back into the same two lines.
bool QuestionRewraps(std::string_view record);
// The record's question as one cell's code page 437 bytes (see QuestionRewraps).
std::string JoinedQuestion(std::string_view record);
// The correct answer's cell: its number, or with `letters` its letter where
// the import reads that letter as this answer alone.
std::string CorrectCell(std::string_view record, bool letters);
