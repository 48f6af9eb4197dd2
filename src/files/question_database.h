// The question database file: opened once, one write call per record.
#pragma once

#include <sys/types.h>

#include <cstdint>

#include "files/question_record.h"
#include "platform/call_site.h"
#include "platform/file_system.h"

// The database channel: the open file with record length 327, from
// OpenQuestionDatabase to the end of the run, which closes it.
struct QuestionDatabase {
  OpenFile file;
  // Where the next write lands without a position change.
  off_t position = 0;
};

// Each operation makes the abort key's check on entry. A failure throws
// FatalError with the operation's error number and the call site `from`.

// Opens TOVRANE.DAT for reading and writing, creating it when missing and
// never truncating it.
QuestionDatabase OpenQuestionDatabase(CallSite from = CallSite::Here());
// Writes `record` as record `n` at (n - 1) * 327 with one write call.
void WriteQuestionRecord(QuestionDatabase& database, const QuestionRecord& record, std::int32_t n,
                         CallSite from = CallSite::Here());
