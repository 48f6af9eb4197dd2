// SPDX-License-Identifier: MIT
// A question source compiled in memory as the listing's questions: read with
// the compiler's own reader, seven lines a question, each made into its
// record by the compiler's record code, so that what is listed is what a
// run would write. Where the compiler would stop or refuse (a line of 32767
// bytes or more, lines left over at the end, question 32768), the listing
// stops and says so.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "files/text_reader.h"
#include "tovdump/io/input_file.h"
#include "tovdump/listing/question_rows.h"

class SourceRows : public QuestionRows {
 public:
  // The source `input`, from where it stands, through a descriptor of its
  // own; a failure to open it is the first trouble.
  explicit SourceRows(const InputFile& input);
  ~SourceRows() override;
  SourceRows(const SourceRows&) = delete;
  SourceRows& operator=(const SourceRows&) = delete;

  bool Next(ListedQuestion& question) override;
  const std::string& Trouble() const override { return trouble_; }

 private:
  std::optional<TextReader> reader_;  // while open
  std::int64_t lines_ = 0;
  std::uint64_t questions_ = 0;
  std::string trouble_;
};
