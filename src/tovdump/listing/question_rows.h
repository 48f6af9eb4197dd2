// SPDX-License-Identifier: MIT
// Where the listing's questions come from, one at a time: a database's
// records, a source compiled in memory, and any other file that yields
// records by the same rules (a spreadsheet read by the import's rules).
#pragma once

#include <string>

#include "tovdump/listing/listed_question.h"

class QuestionRows {
 public:
  virtual ~QuestionRows() = default;
  // The next question; false at the end, or where the file stops making
  // questions (Trouble() then says why).
  virtual bool Next(ListedQuestion& question) = 0;
  // What kept the rest of the file from being listed, in a message's words,
  // or empty when every byte made a question.
  virtual const std::string& Trouble() const = 0;
};
