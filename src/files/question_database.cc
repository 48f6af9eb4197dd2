// SPDX-License-Identifier: MIT
#include "files/question_database.h"

#include <cerrno>

#include "files/file_names.h"
#include "files/unfinished_mark.h"
#include "platform/base/abort_key.h"
#include "platform/base/error_numbers.h"
#include "platform/base/run_stop.h"

QuestionDatabase OpenQuestionDatabase(CallSite from) {
  CheckAbortKey();
  FileResult opened = OpenFileForReadWriteNotThroughLink(DatabaseFileName);
  if (opened.Failed()) {
    RaiseFatalError(ErrorNumberForErrno(FileStep::OpenDatabase, opened.error), from);
  }
  QuestionDatabase database;
  database.file = OpenFile(static_cast<int>(opened.value));
  if (!IsOrdinaryFile(database.file.Descriptor())) RaiseFatalError(PathFileAccessError, from);
  database.mark = UnfinishedMark::Set(database.file.Descriptor(), from);
  return database;
}

void WriteQuestionRecord(QuestionDatabase& database, const QuestionRecord& record, std::int32_t n,
                         CallSite from) {
  CheckAbortKey();
  if (n < 1) RaiseFatalError(BadRecordNumber, from);
  int fd = database.file.Descriptor();
  off_t offset = static_cast<off_t>(n - 1) * static_cast<off_t>(RecordLength);
  if (offset != database.position) {
    FileResult moved = SetFilePosition(fd, offset);
    if (moved.Failed()) RaiseFatalError(BadRecordNumber, from);
    database.position = offset;
  }
  FileResult written = WriteFileBlock(fd, &record, RecordLength);
  if (written.Failed()) {
    ErrorNumber number = ErrorNumberForErrno(FileStep::WriteRecord, written.error);
    if (number == DiskFull) {
      database.mark.RecordEnd();
      database.file.Close();
    }
    RaiseFatalError(number, from);
  }
  if (static_cast<std::size_t>(written.value) < RecordLength) {
    // The part of the record that fitted would leave a file that no longer
    // divides into records: it is cut off again, so records 1 to n - 1 stay
    // whole and nothing else is in the file.
    if (FileLength(fd) == offset + written.value) TruncateFile(fd, offset);
    database.mark.RecordEnd();
    database.file.Close();
    RaiseFatalError(DiskFull, from);
  }
  database.position += written.value;
}

void FinishQuestionDatabase(QuestionDatabase& database) {
  database.finished = true;
}

void CloseQuestionDatabase(QuestionDatabase& database, CallSite from) {
  if (!database.file.IsOpen()) return;
  int fd = database.file.Descriptor();
  FileResult synced = SyncFile(fd);
  // The write's own rows: EIO is a write fault, ENOSPC and EDQUOT a full disk.
  // After a failure the database's owner closes the descriptor.
  if (synced.Failed()) {
    RaiseFatalError(ErrorNumberForErrno(FileStep::WriteRecord, synced.error), from);
  }
  MarkForm form = database.mark.Form();
  if (database.finished && form != MarkForm::None) {
    // Only records on the medium lose the mark; then the attribute's removal
    // is synced, as the folder's sync need not carry a change to the file.
    // A marker's deletion is the folder's, synced at the end of the run.
    database.mark.Clear(from);
    synced = form == MarkForm::Attribute ? SyncFile(fd) : FileResult{};
    if (synced.Failed()) {
      RaiseFatalError(ErrorNumberForErrno(FileStep::WriteRecord, synced.error), from);
    }
  }
  database.mark.RecordEnd();
  FileResult closed = database.file.Close();
  // EINTR: a signal came during the close, after the records were synced;
  // the descriptor is gone and nothing is lost.
  if (closed.Failed() && closed.error != EINTR) {
    RaiseFatalError(ErrorNumberForErrno(FileStep::WriteRecord, closed.error), from);
  }
}
