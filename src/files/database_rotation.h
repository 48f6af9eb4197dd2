// SPDX-License-Identifier: MIT
// The rotation of the previous database: a TOVRANE.DAT that holds data
// becomes OLDDATA before the new one is written.
#pragma once

#include "platform/base/call_site.h"

// Each operation makes the abort key's check on entry, and so does each of
// its deletes and its rename. A failure throws FatalError.

// 1 when the file exists and holds data; 0 when it does not exist after the
// probe (a missing file is created and deleted again; an empty one, or one
// marked unfinished by a run that stopped before its end, is deleted).
int ProbeFile(const char* name, CallSite from = CallSite::Here());
// A databaseName that holds data takes the name previousName, after an
// earlier previousName that holds data is deleted.
void RotatePreviousDatabase(const char* databaseName, const char* previousName);
