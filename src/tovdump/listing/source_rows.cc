// SPDX-License-Identifier: MIT
#include "tovdump/listing/source_rows.h"

#include <cstring>

#include "files/question_record.h"
#include "platform/base/error_messages.h"
#include "platform/base/error_numbers.h"
#include "platform/base/run_stop.h"

namespace {

constexpr std::int64_t GroupLines = 7;
constexpr std::uint64_t MostQuestions = 32767;

// Why the compiler would stop at the failure `number`, after `lines` whole lines.
std::string StopText(std::uint8_t number, std::int64_t lines) {
  if (number == IllegalFunctionCall) {
    return "line " + std::to_string(lines + 1) +
           " is 32767 bytes or longer; the compiler stops there with \"" +
           std::string(ErrorMessage(IllegalFunctionCall)) + "\" (tovdump --lint tells more)";
  }
  return std::string(ErrorMessage(number));
}

}  // namespace

SourceRows::SourceRows(const InputFile& input) {
  FileResult copy = DuplicateFile(input.fd);
  if (copy.Failed()) {
    trouble_ = std::strerror(copy.error);
    return;
  }
  try {
    reader_.emplace(OpenTextReaderOn(OpenFile(static_cast<int>(copy.value)), SourceBlockSize));
  } catch (const FatalError& failure) {
    trouble_ = ErrorMessage(failure.number);
  }
}

SourceRows::~SourceRows() {
  if (reader_) CloseTextReader(*reader_);
}

bool SourceRows::Next(ListedQuestion& question) {
  if (!reader_) return false;
  QuestionGroup group;
  std::size_t place = 0;
  try {
    for (; place < group.size() && !TextReaderAtEnd(*reader_); ++place) {
      ReadTextLine(*reader_, group[place]);
      ++lines_;
    }
  } catch (const FatalError& failure) {
    trouble_ = StopText(failure.number, lines_);
    return false;
  }
  if (place == 0) return false;
  if (place < group.size()) {
    std::int64_t first = lines_ - static_cast<std::int64_t>(place) + 1;
    trouble_ = (place == 1 ? "line " + std::to_string(lines_) + " makes"
                           : "lines " + std::to_string(first) + " to " + std::to_string(lines_) +
                                 " make") +
               " no whole question, so the compiler refuses the source (tovdump --lint tells "
               "more)";
    return false;
  }
  if (questions_ == MostQuestions) {
    trouble_ = "question 32768 starts at line " + std::to_string(lines_ - GroupLines + 1) +
               "; the compiler stops there with \"" + std::string(ErrorMessage(BadRecordNumber)) +
               "\"";
    return false;
  }
  QuestionRecord record;
  FillQuestionRecord(static_cast<std::int16_t>(++questions_), group, record);
  question.place = questions_;
  question.record.assign(reinterpret_cast<const char*>(&record), sizeof record);
  question.origin = "line " + std::to_string(lines_ - GroupLines + 1);
  question.written = std::move(group);
  return true;
}
