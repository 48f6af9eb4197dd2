// SPDX-License-Identifier: MIT
#include "files/database_rotation.h"

#include <cerrno>

#include "files/failure_sites.h"
#include "files/text_reader.h"
#include "files/unfinished_mark.h"
#include "platform/base/abort_key.h"
#include "platform/base/error_numbers.h"
#include "platform/base/run_stop.h"
#include "platform/system/file_system.h"

namespace {

void DeleteOrdinaryFile(const char* name, CallSite from) {
  CheckAbortKey();
  FileResult deleted = DeleteFile(name);
  if (deleted.Failed())
    RaiseFatalError(ErrorNumberForErrno(FileStep::DeleteFile, deleted.error), from);
}

void RenameWithoutReplacing(const char* from, const char* to, CallSite site) {
  CheckAbortKey();
  FileResult renamed = RenameFileNoReplace(from, to);
  if (renamed.Failed())
    RaiseFatalError(ErrorNumberForErrno(FileStep::RenameFile, renamed.error), site);
}

}  // namespace

int ProbeFile(const char* name, CallSite from) {
  CheckAbortKey();
  bool unfinished = false;
  {
    // The open for writing is what stops a run on a read-only database before
    // anything is changed. A missing file is created, but never through a
    // symbolic link that points nowhere: that would put a file outside the
    // folder. Such a link holds no data, and goes as an empty file goes.
    FileResult opened = OpenExistingFileForReadWrite(name);
    if (opened.Failed() && opened.error == ENOENT) {
      opened = CreateNewFile(name);
      if (opened.Failed() && opened.error == EEXIST) {
        DeleteOrdinaryFile(name, from);
        return 0;
      }
    }
    if (opened.Failed())
      RaiseFatalError(ErrorNumberForErrno(FileStep::OpenProbe, opened.error), from);
    OpenFile probed(static_cast<int>(opened.value));
    // A pipe or a device in the database's place would hang the probe or be
    // read without end: it cannot be a database.
    if (!IsOrdinaryFile(probed.Descriptor())) RaiseFatalError(PathFileAccessError, from);
    // The records of a run that did not finish are no database: moved aside,
    // they would take the place of the last one that is whole.
    FileResult mark = LookForUnfinishedMark(probed.Descriptor());
    if (mark.Failed()) RaiseFatalError(ErrorNumberForErrno(FileStep::OpenProbe, mark.error), from);
    unfinished = mark.value == 1;
  }
  bool holdsData = false;
  if (!unfinished) {
    TextReader reader = OpenTextReader(name, 512, from);
    holdsData = !TextReaderAtEnd(reader, from);
    CloseTextReader(reader);
  }
  if (holdsData) return 1;
  DeleteOrdinaryFile(name, from);
  return 0;
}

// Each step fails with its own call site, so the report tells the two probes apart.
void RotatePreviousDatabase(const char* databaseName, const char* previousName) {
  CheckAbortKey();
  if (ProbeFile(databaseName, DatabaseProbeSite) == 0) return;
  if (ProbeFile(previousName, PreviousProbeSite) == 1) {
    DeleteOrdinaryFile(previousName, PreviousDeleteSite);
  }
  RenameWithoutReplacing(databaseName, previousName, DatabaseRenameSite);
}
