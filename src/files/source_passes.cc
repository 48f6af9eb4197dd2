// SPDX-License-Identifier: MIT
#include "files/source_passes.h"

#include "files/file_names.h"
#include "files/question_record.h"

namespace {

// The source is read in blocks of this size.
constexpr std::size_t SourceBlockSize = 15000;

}  // namespace

TextReader OpenSourceFile(CallSite from) {
  return OpenTextReader(SourceFileName, SourceBlockSize, from);
}

void ReadQuestionGroup(TextReader& reader, QuestionGroup& group, CallSite from) {
  // A field never holds more than its width: the rest of a line, up to 32766
  // bytes, is read and measured but not copied.
  for (std::size_t place = 0; place < group.size(); ++place) {
    ReadTextLineStart(reader, group[place], GroupFieldWidths[place], from);
  }
}
