// SPDX-License-Identifier: MIT
#include "files/source_passes.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "files/file_names.h"
#include "files/question_record.h"

namespace {

// Blocks of an ordinary source read one after the other before their lines
// are looked at: the kernel's copies then follow each other, which on a
// source of long lines takes a sixth to a fifth less time than a scan between
// every two blocks. Each is still its own read of one block, in the same
// order. Sixteen (240 KB, in one buffer for both passes) cost a source of
// short lines a hundredth at most; thirty-two gain the long lines little more.
constexpr std::size_t SourceBlocksAhead = 16;

}  // namespace

TextReader OpenSourceFile(CallSite from) {
  return OpenTextReader(SourceFileName, SourceBlockSize, from, SourceBlocksAhead);
}

void ReopenSourceFile(TextReader& reader, CallSite from) {
  ReopenTextReader(reader, SourceFileName, from);
}

void ReadQuestionGroup(TextReader& reader, QuestionGroup& group, CallSite from) {
  // A field never holds more than its width: the rest of a line, up to 32766
  // bytes, is read and measured but not copied.
  for (std::size_t place = 0; place < group.size(); ++place) {
    ReadTextLineStart(reader, group[place], GroupFieldWidths[place], from);
  }
}

void ReadQuestionRecord(TextReader& reader, std::int16_t number, QuestionRecord& record,
                        CallSite from) {
  // The fields in a scratch record with room after it: each line is copied
  // in fixed moves that may run past its field, and then blanks, as many,
  // from its kept bytes on; the fields after it are filled later.
  constexpr std::size_t Room = RecordLength + 2 * FieldReach;
  char scratch[Room];
  std::size_t at = offsetof(QuestionRecord, questionLine1);
  for (std::size_t width : GroupFieldWidths) {
    std::size_t length = ReadTextLineIntoField(reader, scratch + at, width, from);
    std::memset(scratch + at + std::min(length, width), ' ', FieldReach);
    at += width;
  }
  SetQuestionNumber(number, record);
  std::memcpy(record.questionLine1, scratch + offsetof(QuestionRecord, questionLine1),
              RecordLength - offsetof(QuestionRecord, questionLine1));
}
