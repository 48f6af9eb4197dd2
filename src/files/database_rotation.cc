// SPDX-License-Identifier: MIT
#include "files/database_rotation.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/failure_sites.h"
#include "files/file_names.h"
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

// A database whose run could not record its end takes the first free name
// kept aside, and loses the mark there: the name says what it is.
void KeepAside(const char* name, CallSite from) {
  CheckAbortKey();
  for (int k = 1; k <= KeptAsideNames; ++k) {
    char aside[sizeof KeptAsidePrefix + 2];
    std::snprintf(aside, sizeof aside, "%s%02d", KeptAsidePrefix, k);
    FileResult renamed = RenameFileNoReplace(name, aside);
    if (renamed.Failed() && renamed.error == EEXIST) continue;
    if (renamed.Failed())
      RaiseFatalError(ErrorNumberForErrno(FileStep::RenameFile, renamed.error), from);
    FileResult opened = OpenExistingFileForReadWrite(aside);
    if (opened.Failed())
      RaiseFatalError(ErrorNumberForErrno(FileStep::OpenProbe, opened.error), from);
    OpenFile kept(static_cast<int>(opened.value));
    ClearUnfinishedMark(kept.Descriptor(), MarkForm::Attribute, from);
    return;
  }
  RaiseFatalError(FileAlreadyExists, from);
}

}  // namespace

Probed ProbeFile(const char* name, CallSite from) {
  CheckAbortKey();
  FoundMark mark;
  {
    // The open for writing is what stops a run on a read-only database before
    // anything is changed. A missing file is created, but never through a
    // symbolic link that points nowhere: that would put a file outside the
    // folder. Such a link holds no data, and goes as an empty file goes.
    FileResult opened = OpenExistingFileForReadWrite(name);
    bool created = false;
    if (opened.Failed() && opened.error == ENOENT) {
      opened = CreateNewFile(name);
      if (opened.Failed() && opened.error == EEXIST) {
        DeleteOrdinaryFile(name, from);
        return Probed::Gone;
      }
      created = true;
    }
    if (opened.Failed())
      RaiseFatalError(ErrorNumberForErrno(FileStep::OpenProbe, opened.error), from);
    OpenFile probed(static_cast<int>(opened.value));
    // A pipe or a device in the database's place would hang the probe or be
    // read without end: it cannot be a database.
    if (!IsOrdinaryFile(probed.Descriptor())) RaiseFatalError(PathFileAccessError, from);
    // The records of a run that did not finish are no database: moved aside,
    // they would take the place of the last one that is whole. A file made
    // just now carries no mark.
    if (!created) {
      MarkPlace place{.folder = ".", .namedAsDatabase = std::strcmp(name, DatabaseFileName) == 0};
      int error = LookForUnfinishedMark(probed.Descriptor(), place, mark);
      if (error != 0) RaiseFatalError(ErrorNumberForErrno(FileStep::OpenProbe, error), from);
    }
    // A database copied over them since (cp keeps the file and its
    // attributes) is a database again.
    if (mark.reading == MarkReading::Changed) {
      ClearUnfinishedMark(probed.Descriptor(), mark.form, from);
      mark = {};
    }
  }
  bool holdsData = false;
  if (mark.reading != MarkReading::Unfinished) {
    TextReader reader = OpenTextReader(name, 512, from);
    holdsData = !TextReaderAtEnd(reader, from);
    CloseTextReader(reader);
  }
  if (holdsData) {
    return mark.reading == MarkReading::EndUnknown ? Probed::EndUnknown : Probed::HoldsData;
  }
  DeleteOrdinaryFile(name, from);
  return Probed::Gone;
}

// Each step fails with its own call site, so the report tells the two probes apart.
void RotatePreviousDatabase(const char* databaseName, const char* previousName) {
  CheckAbortKey();
  Probed database = ProbeFile(databaseName, DatabaseProbeSite);
  // Kept aside before its marker goes: a power cut between the two leaves
  // a marked file in the name kept aside, never an unmarked TOVRANE.DAT.
  if (database == Probed::EndUnknown) KeepAside(databaseName, KeptAsideSite);
  DeleteUnfinishedMarker(DatabaseProbeSite);
  if (database != Probed::HoldsData) return;
  if (ProbeFile(previousName, PreviousProbeSite) != Probed::Gone) {
    DeleteOrdinaryFile(previousName, PreviousDeleteSite);
  }
  RenameWithoutReplacing(databaseName, previousName, DatabaseRenameSite);
}
