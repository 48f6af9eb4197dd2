// SPDX-License-Identifier: MIT
#include "tovdump/banks/gift_writer.h"

#include "tovdump/banks/gift_reader.h"
#include "tovdump/banks/written_question.h"

// Writes a record's question as GIFT and lists what would spoil reading it back. The writer
// escapes each text before adding its own marks, so the \n between two lines stays an escape.
// CorrectAnswerOf gives 4 for an unusable byte, and then no answer gets "=".
void AppendGiftRecord(std::string_view record, std::string& out) {
  std::vector<std::string> lines = QuestionLinesOf(record);
  out += GiftEscaped(lines[0]);
  if (lines.size() > 1) out += "\\n" + GiftEscaped(lines[1]);
  out += " {\n";
  std::size_t correct = CorrectAnswerOf(record);
  for (std::size_t answer = 0; answer < 4; ++answer) {
    out += answer == correct ? "\t=" : "\t~";
    out += GiftEscaped(AnswerOf(record, answer)) + "\n";
  }
  out += "}\n\n";
}

void FindGiftTripFaults(std::uint64_t index, std::string_view record,
                        std::vector<DatabaseFault>& faults) {
  FindWrittenQuestionFaults("GIFT", index, record, faults);
  std::string first = QuestionLinesOf(record)[0];
  // Checked on the unescaped text, and on the first line alone, since only that one opens the
  // record in the bank.
  if (first.starts_with("//")) {
    faults.push_back(FieldFault(index, 0, "starts with //, a comment line in GIFT"));
  }
  if (StartsWithGiftFormat(first)) {
    faults.push_back(FieldFault(index, 0, "starts with a text format of GIFT, such as [html]"));
  }
  for (std::size_t answer = 0; answer < 4; ++answer) {
    if (AnswerOf(record, answer).starts_with('%')) {
      // Answers are fields 2 to 5, after the two question lines, so answer 0 is reported as field
      // 2.
      faults.push_back(FieldFault(index, 2 + answer, "starts with %, a weight in GIFT"));
    }
  }
}
