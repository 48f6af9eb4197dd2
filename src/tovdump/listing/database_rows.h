// SPDX-License-Identifier: MIT
// A database's records as the listing's questions, read as a stream: each
// record as it is, a part record at the end told as the failure.
#pragma once

#include "tovdump/io/input_file.h"
#include "tovdump/listing/question_rows.h"

class DatabaseRows : public QuestionRows {
 public:
  explicit DatabaseRows(InputFile& input) : input_(input) {}
  Failure Deliver(const QuestionSink& each) override;

 private:
  InputFile& input_;
};
