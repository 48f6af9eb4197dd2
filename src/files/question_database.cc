#include "files/question_database.h"

#include "driver/fatal_error.h"
#include "driver/program_texts.h"
#include "platform/error_numbers.h"
#include "platform/file_system.h"

namespace {

// The database channel: open from OpenQuestionDatabase to the end of the run,
// which closes it with every other open file.
int DatabaseFile = -1;
// Where the next write would land without a position change.
off_t DatabasePosition = 0;

}  // namespace

void OpenQuestionDatabase(CallSite from) {
  FileResult opened = OpenFileForReadWrite(DatabaseFileName);
  if (opened.Failed()) {
    RaiseFatalError(ErrorNumberForErrno(FileStep::OpenDatabase, opened.error), from);
  }
  DatabaseFile = static_cast<int>(opened.value);
  DatabasePosition = 0;
}

void WriteQuestionRecord(const QuestionRecord& record, std::int32_t n, CallSite from) {
  if (n < 1) RaiseFatalError(BadRecordNumber, from);
  off_t offset = static_cast<off_t>(n - 1) * static_cast<off_t>(RecordLength);
  if (offset != DatabasePosition) {
    FileResult moved = SetFilePosition(DatabaseFile, offset);
    if (moved.Failed()) RaiseFatalError(BadRecordNumber, from);
    DatabasePosition = offset;
  }
  FileResult written = WriteFileBlock(DatabaseFile, &record, RecordLength);
  if (written.Failed()) {
    ErrorNumber number = ErrorNumberForErrno(FileStep::WriteRecord, written.error);
    if (number == DiskFull) CloseFile(DatabaseFile);
    RaiseFatalError(number, from);
  }
  if (static_cast<std::size_t>(written.value) < RecordLength) {
    // The part of the record that fitted would leave a file that no longer
    // divides into records: it is cut off again, so records 1 to n - 1 stay
    // whole and nothing else is in the file.
    if (FileLength(DatabaseFile) == offset + written.value) TruncateFile(DatabaseFile, offset);
    CloseFile(DatabaseFile);
    RaiseFatalError(DiskFull, from);
  }
  DatabasePosition += written.value;
}
