// SPDX-License-Identifier: MIT
#include "files/unfinished_mark.h"

#include <cerrno>

#include "platform/base/error_numbers.h"
#include "platform/base/run_stop.h"

namespace {

// The answers of a file that carries no mark and can carry none: no
// extended attributes on its file system (ENOTSUP is also EOPNOTSUPP), or
// none that its access bits allow (a database made under a umask that takes
// away its write bits).
bool CannotCarryMark(int error) {
  return error == ENOTSUP || error == EPERM || error == EACCES;
}

}  // namespace

bool MarkUnfinished(int fd, CallSite from) {
  FileResult marked = SetFileAttribute(fd, UnfinishedMarkName);
  if (!marked.Failed()) return true;
  if (CannotCarryMark(marked.error)) return false;
  RaiseFatalError(ErrorNumberForErrno(FileStep::WriteRecord, marked.error), from);
}

void ClearUnfinishedMark(int fd, CallSite from) {
  FileResult cleared = RemoveFileAttribute(fd, UnfinishedMarkName);
  if (cleared.Failed() && cleared.error != ENODATA) {
    RaiseFatalError(ErrorNumberForErrno(FileStep::WriteRecord, cleared.error), from);
  }
}

FileResult LookForUnfinishedMark(int fd) {
  FileResult found = LookForFileAttribute(fd, UnfinishedMarkName);
  if (found.Failed() && (found.error == ENODATA || CannotCarryMark(found.error))) return {0, 0};
  return found;
}
