// SPDX-License-Identifier: MIT
// The seven text fields of a question record, in source-line order, with
// where each lies in the record: the one table that the source writer, the
// JSON writer and the source check walk.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "files/question_record.h"

struct RecordField {
  std::string_view name;  // as messages name it, e.g. "answer 2"
  std::size_t offset;     // from the start of the record
  std::size_t width;
};

inline constexpr std::array<RecordField, 7> RecordTextFields{{
    {"question line 1", offsetof(QuestionRecord, questionLine1), QuestionLineWidth},
    {"question line 2", offsetof(QuestionRecord, questionLine2), QuestionLineWidth},
    {"answer 1", offsetof(QuestionRecord, answer1), AnswerWidth},
    {"answer 2", offsetof(QuestionRecord, answer2), AnswerWidth},
    {"answer 3", offsetof(QuestionRecord, answer3), AnswerWidth},
    {"answer 4", offsetof(QuestionRecord, answer4), AnswerWidth},
    {"correct answer", offsetof(QuestionRecord, correctAnswer), CorrectAnswerWidth},
}};

// The bytes of record `index` (from 0) of a database image.
inline std::string_view RecordBytes(std::string_view database, std::size_t index) {
  return database.substr(index * RecordLength, RecordLength);
}

// The number stored in a record: signed 16-bit, low byte first.
inline std::int16_t StoredNumber(std::string_view record) {
  auto low = static_cast<unsigned char>(record[0]);
  auto high = static_cast<unsigned char>(record[1]);
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | high << 8));
}

// A field's bytes within its record.
inline std::string_view FieldBytes(std::string_view record, const RecordField& field) {
  return record.substr(field.offset, field.width);
}

// A field without the spaces that fill it out to its width: padding it with
// spaces again gives the stored bytes.
inline std::string_view SignificantBytes(std::string_view field) {
  // Sixteen blanks at a time where the processor has SSE2 (every x86-64
  // does), the last other byte found in the same compare; then eight, then
  // one at a time: fields are mostly filling, and a loop over the last few
  // blanks by the byte mispredicted on most fields.
  std::size_t end = field.size();
#if defined(__SSE2__)
  const __m128i blanks = _mm_set1_epi8(' ');
  for (; end >= 16; end -= 16) {
    __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(field.data() + end - 16));
    unsigned text =
        ~static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(sixteen, blanks))) & 0xFFFFu;
    // The highest bit set is the last byte that is not a blank.
    if (text != 0) return field.substr(0, end - 16 + 32 - __builtin_clz(text));
  }
#endif
  constexpr std::uint64_t EightBlanks = 0x2020202020202020u;
  for (std::uint64_t eight; end >= sizeof eight; end -= sizeof eight) {
    std::memcpy(&eight, field.data() + end - sizeof eight, sizeof eight);
    if (eight != EightBlanks) break;
  }
  while (end > 0 && field[end - 1] == ' ') --end;
  return field.substr(0, end);
}
