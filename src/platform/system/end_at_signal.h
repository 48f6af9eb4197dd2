// SPDX-License-Identifier: MIT
// The end of a run recorded in its database's unfinished mark when a signal
// ends the process (SIGTERM, SIGHUP, SIGQUIT): the handler that puts the
// terminal back calls RecordEndAtSignal before the process ends, so that
// the next run can tell the records from a database copied over them, as
// after F10 (files/unfinished_mark.h). One database at a time is watched.
#pragma once

#include <string_view>

// What the handler needs of the mark, prepared before: the database's
// descriptor, and either the attribute's name or the marker's descriptor
// (-1) and its first line, written again before the end.
struct EndAtSignal {
  int database = -1;
  const char* attribute = nullptr;  // the attribute's name, or nullptr
  int marker = -1;                  // the marker's descriptor, or -1
  std::string_view markerNaming;    // the marker's first line
};

// Records the end of `watched` at an ending signal from now on, in place of
// any before. A first line longer than the handler's room is not watched.
void WatchEndAtSignal(const EndAtSignal& watched);
// Nothing is recorded at a signal any more (the run recorded its end, or
// took the mark off).
void ForgetEndAtSignal();
// For the ending signals' handler: records the watched database's end, as
// RecordEnd does, with async-signal-safe calls only (fsync, fstat,
// fsetxattr, pwrite). Nothing when none is watched; a failure leaves the
// mark as it was.
void RecordEndAtSignal();
