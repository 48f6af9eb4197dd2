// SPDX-License-Identifier: MIT
// The question database file: opened once, one write call per record, made
// durable and closed at the end of the run.
#pragma once

#include <sys/types.h>

#include <cstdint>

#include "files/question_record.h"
#include "files/unfinished_mark.h"
#include "platform/base/call_site.h"
#include "platform/system/file_system.h"

// The database channel: the open file with record length 327, from
// OpenQuestionDatabase to the end of the run.
struct QuestionDatabase {
  OpenFile file;
  // Where the next write lands without a position change.
  off_t position = 0;
  // The compile pass has written its last record: the close takes the mark off.
  bool finished = false;
  // The unfinished mark (files/unfinished_mark.h). After the file, so that
  // it goes first, and a run that ends any other way records the end.
  UnfinishedMark mark;
};

// A failure throws FatalError with the operation's error number and the call
// site `from`.

// Opens TOVRANE.DAT for reading and writing, creating it when missing and
// never truncating it. A symbolic link, or anything but an ordinary file, in
// its place is refused: the records are never written through a link into a
// file outside the folder, nor into a pipe or a device. The file is marked
// unfinished before its first record, so that no record is ever taken for
// part of a finished database until the run has finished it. Checks the
// abort key on entry.
QuestionDatabase OpenQuestionDatabase(CallSite from = CallSite::Here());
// Writes `record` as record `n` at (n - 1) * 327 with one write call. Checks
// the abort key on entry.
void WriteQuestionRecord(QuestionDatabase& database, const QuestionRecord& record, std::int32_t n,
                         CallSite from = CallSite::Here());
// The compile pass has written its last record: the database may lose its
// unfinished mark at the close.
void FinishQuestionDatabase(QuestionDatabase& database);
// Makes the records durable and closes the file; a failure of either (a
// write the system held back, on a network file system often only reported
// at the close) fails as a record write does. A finished database loses its
// unfinished mark once its records are on the medium, and the mark's removal
// is made durable in turn; an unfinished one keeps it, with the end of the
// run recorded. Part of the end of a run: no abort key check.
void CloseQuestionDatabase(QuestionDatabase& database, CallSite from = CallSite::Here());
