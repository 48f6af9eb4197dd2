// SPDX-License-Identifier: MIT
// The rotation of the previous database: a TOVRANE.DAT that holds data
// becomes OLDDATA before the new one is written. One that a run left
// unfinished goes, and one whose run could not record how it left it is
// kept aside, in the first free name of TOVRANE.U01 to TOVRANE.U99.
#pragma once

#include "platform/base/call_site.h"

// Each operation makes the abort key's check on entry, and so does each of
// its deletes and its rename. A failure throws FatalError.

// What a probe found.
enum class Probed {
  Gone,        // no file after the probe
  HoldsData,   // a file with data, unmarked (a mark that no longer fits is taken off)
  EndUnknown,  // data under a mark whose run could not record its end: kept as it is
};

// Gone when the file does not exist after the probe: a missing file is
// created and deleted again; an empty one, or one a run left unfinished and
// that is still as it left it, is deleted. A marked file that changed since
// (a database copied over it) loses the mark and holds data.
Probed ProbeFile(const char* name, CallSite from = CallSite::Here());
// A databaseName that holds data takes the name previousName, after an
// earlier previousName that holds data is deleted. One whose run could not
// record its end takes a name kept aside instead, and loses its mark; when
// all 99 are taken the run stops with "File already exists", nothing
// changed. The marker of the folder, which names a databaseName or no file,
// is deleted.
void RotatePreviousDatabase(const char* databaseName, const char* previousName);
