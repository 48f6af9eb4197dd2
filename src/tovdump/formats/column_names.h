// SPDX-License-Identifier: MIT
// The names a header row gives the import's columns, as people type them:
// compared without case, blanks, '_' and '-', so that "Answer 1",
// "answer_1" and "ANSWER-1" are one name; a table of the spellings taken
// for each column ("Answer A", "Option 1", "Choice a", "Correct Answer",
// "Key", "A" to "D", "Wrong 1"), and the names that --columns gives for
// any other header. A header cell with a hint after a dash or in brackets
// ("Question - max 120 characters", "Correct answer(s)") is matched by the
// words before the hint when it is not a name as a whole.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tovdump/base/failure.h"

// The columns the import reads.
enum ImportColumn {
  QuestionColumn,
  Question1Column,
  Question2Column,
  Answer1Column,
  Answer2Column,
  Answer3Column,
  Answer4Column,
  CorrectColumn,
  // A right answer beside wrong ones: the correct column holds the right
  // answer's text, and these the three wrong answers.
  Wrong1Column,
  Wrong2Column,
  Wrong3Column,
  ImportColumns
};

// Each column's own name, as messages and --columns name it.
inline constexpr std::array<std::string_view, ImportColumns> ImportColumnNames{
    "question", "question1", "question2", "answer1", "answer2", "answer3",
    "answer4",  "correct",   "wrong1",    "wrong2",  "wrong3"};

// --columns: the header a column is found by, instead of the spellings.
struct ColumnChoice {
  ImportColumn column;
  std::string header;  // as given; compared as every header name is
};
using ColumnChoices = std::vector<ColumnChoice>;

// `name` as header names are compared: lower case, without blanks, '_' and
// '-'; cut after `most` + 1 characters, which is enough to tell that a key
// longer than `most` is none of those it is compared with.
std::string HeaderKey(std::string_view name, std::size_t most = std::string_view::npos);
// The column a header cell names: one chosen with --columns, else one of the
// spellings; none for any other column, which the import leaves alone.
std::optional<ImportColumn> ColumnNamed(std::string_view header, const ColumnChoices& choices);
// --columns COLUMN=HEADER,...: into `choices`, or what is wrong with it.
Failure ParseColumnChoices(std::string_view text, ColumnChoices& choices);
