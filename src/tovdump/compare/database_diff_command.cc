// SPDX-License-Identifier: MIT
#include "tovdump/compare/database_diff_command.h"

#include "tovdump/compare/diff_report.h"
#include "tovdump/compare/diff_side.h"
#include "tovdump/io/dump_messages.h"
#include "tovdump/io/dump_output.h"
#include "tovdump/io/record_stream.h"
#include "tovdump/records/database_check.h"

namespace {

// Every record of a sound database into `records`, or why the database
// cannot be compared (its faults already listed). A sound database holds at
// most 32767 records, so this is bounded.
Failure ReadSoundDatabase(InputFile& input, DatabaseRecords& records) {
  RecordStream stream(input);
  FaultList faults;
  std::string_view record;
  DatabaseFault fault;
  while (stream.Next(record)) {
    if (FindNumberFault(stream.Index(), record, fault)) {
      faults.Add(fault);
      if (stream.Index() >= LastRecordNumber) break;
      continue;
    }
    if (faults.Empty()) records.emplace_back(record);
  }
  if (stream.ReadFailure()) return stream.ReadFailure();
  if (FindTailFault(stream.Records(), stream.TailBytes(), fault)) faults.Add(fault);
  if (!faults.Empty()) {
    ComplainOfFaults(input.name, faults);
    return Failure(input.name,
                   "is not a sound database, so it cannot be compared (see tovdump --check)");
  }
  return {};
}

// The records of a side: a database's as they are, a source's or a
// spreadsheet's as a compile makes them, a missing side's none.
Failure ReadSide(DiffSide& side, DatabaseRecords& records) {
  switch (side.kind) {
    case DiffSideKind::Database:
      return ReadSoundDatabase(side.input, records);
    case DiffSideKind::Missing:
      return {};
    default:
      return CompileDiffSide(side, records);
  }
}

}  // namespace

int DiffDatabases(const std::string& olderName, const std::string& newerName, bool newFile,
                  bool json, bool utf8) {
  DatabaseRecords older;
  DatabaseRecords newer;
  DiffSides sides{OperandName(olderName), OperandName(newerName), &older, &newer};
  DiffSide oldSide;
  DiffSide newSide;
  if (Failure failure = OpenDiffSide(olderName, newFile, oldSide)) {
    return Reported(failure, TroubleStatus);
  }
  if (Failure failure = OpenDiffSide(newerName, newFile, newSide)) {
    return Reported(failure, TroubleStatus);
  }
  // As diff -N: one side may be missing, not both.
  if (oldSide.kind == DiffSideKind::Missing && newSide.kind == DiffSideKind::Missing) {
    return Reported({sides.oldName, "no such file, nor " + sides.newName +
                                        "; --new-file takes one missing side as empty, not both"},
                    TroubleStatus);
  }
  if (Failure failure = ReadSide(oldSide, older)) return Reported(failure, TroubleStatus);
  if (Failure failure = ReadSide(newSide, newer)) return Reported(failure, TroubleStatus);
  DatabaseDiff diff = CompareDatabases(older, newer);
  DumpOutput report;
  report.OpenReport();
  report.Gather(json ? FormatDiffJson(sides, diff, utf8) : FormatDiff(sides, diff));
  if (Failure failure = report.Finish()) return Reported(failure, TroubleStatus);
  return diff.Same() ? DoneStatus : FailedStatus;
}
