// SPDX-License-Identifier: MIT
#include "files/question_folder.h"

#include <cerrno>

#include "platform/base/abort_key.h"
#include "platform/base/error_numbers.h"
#include "platform/base/run_stop.h"

QuestionFolder LockQuestionFolder(CallSite from) {
  CheckAbortKey();
  QuestionFolder held;
  // A folder that may be written but not read (mode 0333) cannot be opened,
  // and a lock needs an open folder: a directory opened only as a path
  // takes no lock. A run there would not be kept apart from another, so it
  // is refused before anything changes, as a held lock is.
  FileResult opened = OpenCurrentFolder();
  if (opened.Failed()) {
    RaiseFatalError(ErrorNumberForErrno(FileStep::LockFolder, opened.error), from);
  }
  held.folder = OpenFile(static_cast<int>(opened.value));
  FileResult locked = LockExclusively(held.folder.Descriptor());
  if (locked.Failed() && locked.error == EWOULDBLOCK) {
    RaiseFatalError(ErrorNumberForErrno(FileStep::LockFolder, locked.error), from);
  }
  // Any other refusal (ENOLCK, EOPNOTSUPP, EBADF on some network file
  // systems) means the folder cannot be locked at all.
  held.locked = !locked.Failed();
  return held;
}

void SyncQuestionFolder(QuestionFolder& folder, CallSite from) {
  if (!folder.folder.IsOpen()) return;
  FileResult synced = SyncFolderEntries(folder.folder.Descriptor());
  if (synced.Failed()) {
    RaiseFatalError(ErrorNumberForErrno(FileStep::WriteRecord, synced.error), from);
  }
}
