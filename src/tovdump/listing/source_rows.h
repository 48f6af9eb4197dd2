// SPDX-License-Identifier: MIT
// A question source compiled in memory as the listing's questions: read with
// the compiler's own reader, seven lines a question, each made into its
// record by the compiler's record code, so that what is listed is what a
// run would write. Where the compiler would stop or refuse (a line of 32767
// bytes or more, lines left over at the end, question 32768), the listing
// stops and says so.
#pragma once

#include "tovdump/io/input_file.h"
#include "tovdump/listing/question_rows.h"

class SourceRows : public QuestionRows {
 public:
  // The source `input`, read from where it stands through a descriptor of its own.
  explicit SourceRows(const InputFile& input) : input_(input) {}
  Failure Deliver(const QuestionSink& each) override;

 private:
  const InputFile& input_;
};
