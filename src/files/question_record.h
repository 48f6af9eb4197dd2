// SPDX-License-Identifier: MIT
// The question database's record.
//
// TOVRANE.DAT (and OLDDATA) is a plain sequence of these records, with no
// header, separator or end byte: record n occupies bytes (n - 1) * 327 to
// n * 327 - 1.
//
//   offset  width  field           content
//        0      2  Number          question number, signed 16-bit, low byte first
//        2     72  QuestionLine1   line 1 of the group
//       74     72  QuestionLine2   line 2
//      146     45  Answer1         line 3
//      191     45  Answer2         line 4
//      236     45  Answer3         line 5
//      281     45  Answer4         line 6
//      326      1  CorrectAnswer   the first byte of line 7
//
// A text field holds its line's bytes unchanged, left-aligned and filled with
// spaces (0x20) to its width; a longer line is cut at the width.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "files/question_group.h"

inline constexpr std::size_t QuestionLineWidth = 72;
inline constexpr std::size_t AnswerWidth = 45;
inline constexpr std::size_t CorrectAnswerWidth = 1;
// The field each line of a group goes into, in source order, by width.
inline constexpr std::array<std::size_t, 7> GroupFieldWidths{
    QuestionLineWidth, QuestionLineWidth, AnswerWidth,       AnswerWidth,
    AnswerWidth,       AnswerWidth,       CorrectAnswerWidth};

struct QuestionRecord {
  unsigned char number[2];
  char questionLine1[QuestionLineWidth];
  char questionLine2[QuestionLineWidth];
  char answer1[AnswerWidth];
  char answer2[AnswerWidth];
  char answer3[AnswerWidth];
  char answer4[AnswerWidth];
  char correctAnswer[CorrectAnswerWidth];
};

inline constexpr std::size_t RecordLength = 327;
static_assert(sizeof(QuestionRecord) == RecordLength, "the record on disk is 327 bytes");

// Puts the first `width` bytes of `text` into `field`, filling the rest with spaces.
void StoreFixedText(std::string_view text, char* field, std::size_t width);
// Sets the number field of `record`: the 16-bit value, low byte first.
void SetQuestionNumber(std::int16_t number, QuestionRecord& record);
// Sets every field of `record` from the question's number and its group.
void FillQuestionRecord(std::int16_t number, const QuestionGroup& group, QuestionRecord& record);
