// The question database file: opened once, one write call per record.
#pragma once

#include <cstdint>

#include "files/question_record.h"
#include "platform/call_site.h"

// Opens TOVRANE.DAT for reading and writing, creating it when missing and
// never truncating it.
void OpenQuestionDatabase(CallSite from = CallSite::Here());
// Writes `record` as record `n` at (n - 1) * 327 with one write call.
void WriteQuestionRecord(const QuestionRecord& record, std::int32_t n,
                         CallSite from = CallSite::Here());
