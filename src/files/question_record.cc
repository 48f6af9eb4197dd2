#include "files/question_record.h"

#include <algorithm>
#include <cstring>

void StoreFixedText(std::string_view text, char* field, std::size_t width) {
  std::size_t count = std::min(text.size(), width);
  std::memcpy(field, text.data(), count);
  std::memset(field + count, ' ', width - count);
}

void FillQuestionRecord(std::int16_t number, const QuestionGroup& group, QuestionRecord& record) {
  auto bits = static_cast<std::uint16_t>(number);
  record.Number[0] = static_cast<unsigned char>(bits & 0xFF);
  record.Number[1] = static_cast<unsigned char>(bits >> 8);
  StoreFixedText(group[0], record.QuestionLine1, QuestionLineWidth);
  StoreFixedText(group[1], record.QuestionLine2, QuestionLineWidth);
  StoreFixedText(group[2], record.Answer1, AnswerWidth);
  StoreFixedText(group[3], record.Answer2, AnswerWidth);
  StoreFixedText(group[4], record.Answer3, AnswerWidth);
  StoreFixedText(group[5], record.Answer4, AnswerWidth);
  StoreFixedText(group[6], record.CorrectAnswer, CorrectAnswerWidth);
}
