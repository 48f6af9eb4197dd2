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

void FillQuestionRecord(std::int16_t number, const QuestionGroup& group, QuestionRecord& record) {
  auto bits = static_cast<std::uint16_t>(number);
  record.Number[0] = static_cast<unsigned char>(bits & 0xFF);
  record.Number[1] = static_cast<unsigned char>(bits >> 8);
  StoreField(group[0], record.QuestionLine1);
  StoreField(group[1], record.QuestionLine2);
  StoreField(group[2], record.Answer1);
  StoreField(group[3], record.Answer2);
  StoreField(group[4], record.Answer3);
  StoreField(group[5], record.Answer4);
  StoreField(group[6], record.CorrectAnswer);
}
