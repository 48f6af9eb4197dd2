// SPDX-License-Identifier: MIT
#include "tovdump/formats/table_shape.h"

#include "tovdump/records/record_fields.h"
#include "tovdump/text/question_wrap.h"

namespace {

constexpr std::size_t QuestionWidth = 72;

std::string_view Field(std::string_view record, std::size_t place) {
  return SignificantBytes(FieldBytes(record, RecordTextFields[place]));
}

}  // namespace

std::string JoinedQuestion(std::string_view record) {
  std::string_view second = Field(record, 1);
  std::string text(Field(record, 0));
  if (!second.empty()) text += " " + std::string(second);
  return text;
}

bool QuestionRewraps(std::string_view record) {
  std::string first;
  std::string second;
  std::string joined = JoinedQuestion(record);
  // The import drops the blanks at the end of a cell before it wraps.
  joined.erase(joined.find_last_not_of(' ') + 1);
  if (WrapQuestion(joined, QuestionWidth, first, second)) return false;
  return first == Field(record, 0) && second == Field(record, 1);
}

namespace {

// Whether the import would also read `cell` as another answer than `correct`
// (1 to 4), the cell being that answer's exact text.
bool ReadsTwoWays(std::string_view record, std::string_view cell, int correct) {
  for (int answer = 1; answer <= 4; ++answer) {
    if (answer != correct && Field(record, 1 + static_cast<std::size_t>(answer)) == cell) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string CorrectCell(std::string_view record, bool letters) {
  std::string number(Field(record, 6));
  if (number.size() != 1 || number[0] < '1' || number[0] > '4') return number;
  int correct = number[0] - '0';
  std::string letter(1, static_cast<char>('A' + correct - 1));
  // Each form is written where the other would read two ways.
  if (letters) return ReadsTwoWays(record, letter, correct) ? number : letter;
  return ReadsTwoWays(record, number, correct) && !ReadsTwoWays(record, letter, correct) ? letter
                                                                                         : number;
}
