// SPDX-License-Identifier: MIT
// The mark of a database whose run has not finished it: an extended
// attribute of TOVRANE.DAT, set when the run creates the file and taken off
// once the compile pass has written its last record and the records are on
// the medium. The records' bytes and the folder's listing stay as they were;
// a copy made with the attributes (cp -a) keeps the mark.
#pragma once

#include "platform/base/call_site.h"
#include "platform/system/file_system.h"

inline constexpr char UnfinishedMarkName[] = "user.tovcomp.unfinished";

// Marks the open database unfinished. False when the file cannot carry the
// mark (a file system without extended attributes, or access bits that
// refuse one): the run then goes on unmarked. A failure to set it (no room
// left, a device error) throws FatalError as a record write's would.
bool MarkUnfinished(int fd, CallSite from);
// Takes the mark off; a mark that is not there is no failure. A failure
// throws FatalError as a record write's would.
void ClearUnfinishedMark(int fd, CallSite from);
// Whether the open file carries the mark: value 1 or 0 (a file that cannot
// carry one has none), or the errno of a failure to look.
FileResult LookForUnfinishedMark(int fd);
