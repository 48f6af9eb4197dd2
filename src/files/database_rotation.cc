#include "files/database_rotation.h"

#include "driver/abort_key.h"
#include "driver/fatal_error.h"
#include "files/text_reader.h"
#include "platform/error_numbers.h"
#include "platform/file_system.h"

namespace {

void DeleteOrdinaryFile(const char* name, CallSite from) {
  FileResult deleted = DeleteFile(name);
  if (deleted.Failed()) RaiseFatalError(ErrorNumberForErrno(FileStep::DeleteFile, deleted.error), from);
}

}  // namespace

int ProbeFile(const char* name, CallSite from) {
  CheckAbortKey();
  // The open for writing is what stops a run on a read-only database before
  // anything is changed.
  FileResult opened = OpenFileForReadWrite(name);
  if (opened.Failed()) RaiseFatalError(ErrorNumberForErrno(FileStep::OpenProbe, opened.error), from);
  int file = static_cast<int>(opened.value);
  // A pipe or a device in the database's place would hang the probe or be
  // read without end: it cannot be a database.
  bool ordinary = IsOrdinaryFile(file);
  CloseFile(file);
  if (!ordinary) RaiseFatalError(PathFileAccessError, from);
  CheckAbortKey();
  TextReader reader = OpenTextReader(name, 512, from);
  CheckAbortKey();
  bool holdsData = !TextReaderAtEnd(reader, from);
  CheckAbortKey();
  CloseTextReader(reader);
  CheckAbortKey();
  if (holdsData) return 1;
  DeleteOrdinaryFile(name, from);
  CheckAbortKey();
  return 0;
}

// Each step fails with its own call site, so the report tells the two probes apart.
void RotatePreviousDatabase(const char* databaseName, const char* previousName) {
  CheckAbortKey();
  if (ProbeFile(databaseName) == 0) return;
  CheckAbortKey();
  if (ProbeFile(previousName) == 1) {
    CheckAbortKey();
    DeleteOrdinaryFile(previousName, CallSite::Here());
  }
  CheckAbortKey();
  FileResult renamed = RenameFileNoReplace(databaseName, previousName);
  if (renamed.Failed()) {
    RaiseFatalError(ErrorNumberForErrno(FileStep::RenameFile, renamed.error));
  }
  CheckAbortKey();
}
