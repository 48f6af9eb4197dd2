// SPDX-License-Identifier: MIT
#include "tovdump/banks/written_question.h"

#include "tovdump/records/record_fields.h"
#include "tovdump/text/cp437_text.h"
#include "tovdump/text/question_wrap.h"

namespace {

// Turns a fixed-layout record back into UTF-8 text for the bank writers, and finds what no bank
// can carry. The fields are read by their index in RecordTextFields: 0 and 1 are the question's
// lines, 2 to 5 the answers and 6 the correct answer. Texts pass through here first, so filling
// bytes are gone before they are compared or converted.
std::string_view Significant(std::string_view record, std::size_t field) {
  return SignificantBytes(FieldBytes(record, RecordTextFields[field]));
}

}  // namespace

std::vector<std::string> QuestionLinesOf(std::string_view record) {
  std::string_view first = Significant(record, 0);
  std::string_view second = Significant(record, 1);
  if (second.empty()) return {Cp437ToUtf8(first)};
  std::string joined = std::string(first) + " " + std::string(second);
  std::string one;
  std::string two;
  // The joined form is used only if wrapping it gives exactly the two stored lines. If the break
  // would fall elsewhere, the lines are returned apart to keep it.
  if (!WrapQuestion(joined, QuestionLineWidth, one, two) && one == first && two == second) {
    return {Cp437ToUtf8(joined)};
  }
  return {Cp437ToUtf8(first), Cp437ToUtf8(second)};
}

std::string AnswerOf(std::string_view record, std::size_t answer) {
  return Cp437ToUtf8(Significant(record, 2 + answer));
}

std::size_t CorrectAnswerOf(std::string_view record) {
  char byte = FieldBytes(record, RecordTextFields[6])[0];
  // "3" gives 2, and 4 serves as the mark for none, as it matches no answer index.
  return byte >= '1' && byte <= '4' ? static_cast<std::size_t>(byte - '1') : 4;
}

DatabaseFault FieldFault(std::uint64_t index, std::size_t field, const std::string& why) {
  // The place is a byte offset from the first record, while the message counts records from 1.
  return {index * RecordLength + RecordTextFields[field].offset,
          std::string(RecordTextFields[field].name) + " of record " + std::to_string(index + 1) +
              " " + why};
}

void FindWrittenQuestionFaults(std::string_view bank, std::uint64_t index, std::string_view record,
                               std::vector<DatabaseFault>& faults) {
  std::string in = " in " + std::string(bank);
  if (CorrectAnswerOf(record) == 4) {
    char byte = FieldBytes(record, RecordTextFields[6])[0];
    faults.push_back(FieldFault(index, 6,
                                "is \"" + Cp437ToUtf8(std::string_view(&byte, 1)) +
                                    "\", not 1 to 4, which is all the import writes"));
  }
  if (Significant(record, 0).empty()) {
    faults.push_back(FieldFault(index, 0, "is empty; a question" + in + " has a text"));
  }
  // Covers the question lines and the answers; field 6 has its own check above.
  for (std::size_t field = 0; field < 6; ++field) {
    if (Significant(record, field).starts_with(' ')) {
      faults.push_back(FieldFault(index, field, "starts with a blank, which" + in + " is dropped"));
    }
  }
}
