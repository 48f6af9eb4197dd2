// SPDX-License-Identifier: MIT
#include "files/question_record.h"

#include <algorithm>
#include <cstring>

namespace {

// Copies `count` bytes with the C library's copy. The count is hidden from
// the compiler first: knowing it small, the compiler would make the copy a
// string instruction whose start alone costs more than the library's copy.
void CopyFieldText(char* to, const char* from, std::size_t count) {
  __asm__("" : "+r"(count));
  std::memcpy(to, from, count);
}

// StoreFixedText for a field whose width the compiler knows: the spaces are a
// few stores, with no call.
template <std::size_t Width>
void StoreField(std::string_view text, char (&field)[Width]) {
  std::memset(field, ' ', Width);
  CopyFieldText(field, text.data(), std::min(text.size(), Width));
}

}  // namespace

void StoreFixedText(std::string_view text, char* field, std::size_t width) {
  std::memset(field, ' ', width);
  CopyFieldText(field, text.data(), std::min(text.size(), width));
}

void SetQuestionNumber(std::int16_t number, QuestionRecord& record) {
  auto bits = static_cast<std::uint16_t>(number);
  record.number[0] = static_cast<unsigned char>(bits & 0xFF);
  record.number[1] = static_cast<unsigned char>(bits >> 8);
}

void FillQuestionRecord(std::int16_t number, const QuestionGroup& group, QuestionRecord& record) {
  SetQuestionNumber(number, record);
  StoreField(group[0], record.questionLine1);
  StoreField(group[1], record.questionLine2);
  StoreField(group[2], record.answer1);
  StoreField(group[3], record.answer2);
  StoreField(group[4], record.answer3);
  StoreField(group[5], record.answer4);
  StoreField(group[6], record.correctAnswer);
}
