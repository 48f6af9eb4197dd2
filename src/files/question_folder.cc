// SPDX-License-Identifier: MIT
#include "files/question_folder.h"

#include <cerrno>

#include "platform/base/abort_key.h"
#include "platform/base/error_numbers.h"
#include "platform/base/run_stop.h"

QuestionFolder LockQuestionFolder(CallSite from) {
  CheckAbortKey();
  QuestionFolder held;
  FileResult opened = OpenCurrentFolder();
  if (opened.Failed()) {
    if (opened.error == EMFILE || opened.error == ENFILE) {
      RaiseFatalError(ErrorNumberForErrno(FileStep::LockFolder, opened.error), from);
    }
    return held;  // a folder that cannot be read is still one to work in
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
