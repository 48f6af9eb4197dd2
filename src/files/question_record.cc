#include "files/question_record.h"

#include <algorithm>
#include <cstring>

namespace {

// Copies `count` bytes in moves of 16, 8, 4 or 1 bytes, the last move of a
// size overlapping the one before. The compiler makes a copy of a length it
// only knows to be small into a string instruction whose start costs several
// times what a field's few moves do.
void CopyFieldText(char* to, const char* from, std::size_t count) {
  if (count >= 16) {
    for (std::size_t at = 0; at + 16 < count; at += 16) std::memcpy(to + at, from + at, 16);
    std::memcpy(to + count - 16, from + count - 16, 16);
  } else if (count >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + count - 8, from + count - 8, 8);
  } else if (count >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + count - 4, from + count - 4, 4);
  } else {
    for (std::size_t at = 0; at < count; ++at) to[at] = from[at];
  }
}

}  // namespace

void StoreFixedText(std::string_view text, char* field, std::size_t width) {
  // The spaces over the whole field first: for a field of fixed width a few
  // stores.
  std::memset(field, ' ', width);
  CopyFieldText(field, text.data(), std::min(text.size(), width));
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
