// SPDX-License-Identifier: MIT
// Where the listing's questions come from, in order: a database's records, a
// source compiled in memory, and any other file that yields records by the
// same rules (a spreadsheet read by the import's rules).
#pragma once

#include <functional>

#include "tovdump/base/failure.h"
#include "tovdump/listing/listed_question.h"

// What takes each question as it comes.
using QuestionSink = std::function<void(const ListedQuestion& question)>;

class QuestionRows {
 public:
  virtual ~QuestionRows() = default;
  // Gives each question of the file to `each`, in order. The failure says
  // what kept the rest of the file from being listed (a read that failed,
  // bytes or lines that make no whole question), after the whole questions
  // before it were given.
  virtual Failure Deliver(const QuestionSink& each) = 0;
};
