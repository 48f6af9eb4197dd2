// SPDX-License-Identifier: MIT
// The two passes over the question source: the count of its lines, and the
// reading of its seven-line groups.
#pragma once

#include <cstdint>

#include "files/failure_sites.h"
#include "files/question_group.h"
#include "files/question_record.h"
#include "files/text_reader.h"

// The source's reader, from its first byte: blocks of 15000 bytes, an
// ordinary file read sixteen blocks ahead.
TextReader OpenSourceFile(CallSite from = CallSite::Here());
// The source opened again, from its first byte, in the reader of the pass
// before, whose file is closed: the second pass reads into the same buffer.
void ReopenSourceFile(TextReader& reader, CallSite from = CallSite::Here());

// What the count pass found.
struct SourceLineCount {
  // The number of source lines. Wider than 16 bits, so that the
  // multiple-of-seven test is made on the true count of any source.
  std::int64_t lineCount = 0;
  // True when LineCount is an exact multiple of 7.
  bool linesOk = true;
};

// Reads every line to the end, calling `lineCounted` with the count after
// each one, and closes the reader.
template <typename LineCounted>
SourceLineCount CountSourceLines(TextReader& reader, LineCounted&& lineCounted) {
  SourceLineCount counted;
  while (!TextReaderAtEnd(reader, CountEndTestSite)) {
    SkipTextLine(reader, CountLineReadSite);
    ++counted.lineCount;
    lineCounted(counted.lineCount);
  }
  counted.linesOk = counted.lineCount % 7 == 0;
  CloseTextReader(reader);
  return counted;
}

// The next seven lines, with no end test between them, each kept only as far
// as its record field holds it (GroupFieldWidths); the length rule holds for
// the whole of every line.
void ReadQuestionGroup(TextReader& reader, QuestionGroup& group, CallSite from = CallSite::Here());
// ReadQuestionGroup and FillQuestionRecord in one: the next seven lines, each
// straight into its field of `record`, which gets `number` too. A failure
// leaves the record part filled.
void ReadQuestionRecord(TextReader& reader, std::int16_t number, QuestionRecord& record,
                        CallSite from = CallSite::Here());
