// SPDX-License-Identifier: MIT
#include "tovdump/banks/aiken_writer.h"

#include "tovdump/banks/aiken_reader.h"
#include "tovdump/banks/written_question.h"

void AppendAikenRecord(std::string_view record, std::string& out) {
  for (const std::string& line : QuestionLinesOf(record)) out += line + "\n";
  for (std::size_t answer = 0; answer < 4; ++answer) {
    out += static_cast<char>('A' + answer);
    out += ". " + AnswerOf(record, answer) + "\n";
  }
  out += "ANSWER: ";
  // The index counts from 0 here, so 1 gives B; BankQuestion::correct, on the reading side, counts
  // from 1.
  out += static_cast<char>('A' + CorrectAnswerOf(record));
  out += "\n\n";
}

void FindAikenTripFaults(std::uint64_t index, std::string_view record,
                         std::vector<DatabaseFault>& faults) {
  FindWrittenQuestionFaults("Aiken", index, record, faults);
  std::vector<std::string> lines = QuestionLinesOf(record);
  for (std::size_t line = 0; line < lines.size(); ++line) {
    // The reader tests each line for a marker before it takes it as text, so a question line such
    // as "B) or not" would come back as an option out of order.
    if (ReadsAsAikenMarker(lines[line])) {
      faults.push_back(FieldFault(
          index, line, "reads as an option or ANSWER: line in Aiken: \"" + lines[line] + "\""));
    }
  }
}
