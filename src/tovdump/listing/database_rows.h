// SPDX-License-Identifier: MIT
// A database's records as the listing's questions, read as a stream: each
// record as it is, a part record at the end told as trouble.
#pragma once

#include "tovdump/io/input_file.h"
#include "tovdump/io/record_stream.h"
#include "tovdump/listing/question_rows.h"

class DatabaseRows : public QuestionRows {
 public:
  explicit DatabaseRows(InputFile& input) : records_(input) {}
  bool Next(ListedQuestion& question) override;
  const std::string& Trouble() const override { return trouble_; }

 private:
  RecordStream records_;
  std::string trouble_;
};
