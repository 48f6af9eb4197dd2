// SPDX-License-Identifier: MIT
// The folder of the question files, as a run holds it: locked for its
// database names from before the first probe to the end of the run, so that
// a second run in the same folder stops at once instead of moving aside the
// database that the first is writing; and synced, so that the names the run
// changed are on the medium before it reports success.
#pragma once

#include "platform/base/call_site.h"
#include "platform/system/file_system.h"

struct QuestionFolder {
  OpenFile folder;  // the current directory
  bool locked = false;
};

// Opens the current folder and takes its lock without waiting. Fails with
// "Permission denied" when another run holds it or the folder cannot be read,
// and "Too many files" when no file can be opened; on a file system without
// locks the run goes on unlocked.
// The lock is released when the folder is closed.
QuestionFolder LockQuestionFolder(CallSite from = CallSite::Here());
// Makes the folder's entries durable: the rotation's rename and deletes, the
// new database. A failure is the failure of a write. Nothing on a file system
// that cannot sync a folder. Part of the end of a run: no abort key check.
void SyncQuestionFolder(QuestionFolder& folder, CallSite from = CallSite::Here());
