// SPDX-License-Identifier: MIT
#include "tovdump/compare/database_diff_command.h"

#include <algorithm>

#include "tovdump/compare/diff_report.h"
#include "tovdump/compare/diff_side.h"
#include "tovdump/io/dump_messages.h"
#include "tovdump/io/dump_output.h"
#include "tovdump/io/record_stream.h"
#include "tovdump/io/unfinished_run.h"
#include "tovdump/records/database_check.h"
#include "tovdump/records/format_limits.h"

namespace {

// Every record of a sound database into `records`, or why the database
// cannot be compared (its faults already listed). A sound database holds at
// most 32767 records, so this is bounded. When `earlier` is given, records
// that are its own in the same places are not kept while every one so far
// is: `identical` then tells that the database is `earlier`'s bytes exactly,
// and `records` stays empty.
Failure ReadSoundDatabase(InputFile& input, DatabaseRecords& records,
                          const DatabaseRecords* earlier, bool& identical) {
  off_t length = input.identity.kind == FileKind::Ordinary ? FileLength(input.fd) : 0;
  std::size_t room =
      std::min(static_cast<std::size_t>(std::max<off_t>(length, 0)), LargestDatabase);
  RecordStream stream(input);
  FaultList faults;
  std::string_view record;
  DatabaseFault fault;
  bool same = earlier != nullptr;
  if (!same) records.Reserve(room);
  while (stream.Next(record)) {
    if (FindNumberFault(stream.Index(), record, fault)) {
      faults.Add(fault);
      if (stream.Index() >= LastRecordNumber) break;
      continue;
    }
    if (!faults.Empty()) continue;
    if (same && stream.Index() < earlier->Size() && (*earlier)[stream.Index()] == record) continue;
    if (same) {
      same = false;
      records.Reserve(room);
      records.Add(std::string_view(earlier->Bytes()).substr(0, stream.Index() * RecordLength));
    }
    records.Add(record);
  }
  if (stream.ReadFailure()) return stream.ReadFailure();
  if (FindTailFault(stream.Records(), stream.TailBytes(), fault)) faults.Add(fault);
  if (!faults.Empty()) {
    ComplainOfFaults(input.name, faults);
    return Failure(input.name,
                   "is not a sound database, so it cannot be compared (see tovdump --check)");
  }
  // Whole records are not yet a database: a run that did not finish wrote them.
  UnfinishedRun run = UnfinishedRun::No;
  if (Failure failure = LookForUnfinishedRun(input, run)) return failure;
  if (run != UnfinishedRun::No) {
    return Failure(input.name, "is not a sound database (" +
                                   UnfinishedRunText(run, stream.Records()) +
                                   "), so it cannot be compared (see tovdump --check)");
  }
  identical = same && stream.Records() == earlier->Size();
  if (same && !identical) {
    records.Add(std::string_view(earlier->Bytes()).substr(0, stream.Records() * RecordLength));
  }
  return {};
}

// The records of a side: a database's as they are, a source's or a
// spreadsheet's as a compile makes them, a missing side's none. A database
// that is `earlier`'s bytes exactly is told `identical` and not kept twice.
Failure ReadSide(DiffSide& side, DatabaseRecords& records, const DatabaseRecords* earlier,
                 bool& identical) {
  switch (side.kind) {
    case DiffSideKind::Database:
      return ReadSoundDatabase(side.input, records, earlier, identical);
    case DiffSideKind::Missing:
      return {};
    case DiffSideKind::Source:
    case DiffSideKind::Spreadsheet:
      break;
  }
  return CompileDiffSide(side, records);
}

}  // namespace

int DiffDatabases(const DiffRequest& request) {
  const std::string& olderName = request.older;
  const std::string& newerName = request.newer;
  bool newFile = request.newFile;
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
  bool identical = false;
  if (Failure failure = ReadSide(oldSide, older, nullptr, identical)) {
    return Reported(failure, TroubleStatus);
  }
  if (Failure failure = ReadSide(newSide, newer, &older, identical)) {
    return Reported(failure, TroubleStatus);
  }
  // NEW is OLD's bytes exactly: it was not kept twice.
  if (identical) sides.newer = &older;
  DatabaseDiff diff = CompareDatabases(older, *sides.newer);
  DumpOutput report;
  report.OpenReport();
  report.Gather(request.report == ReportForm::Json
                    ? FormatDiffJson(sides, diff, request.texts == TextForm::Decoded)
                    : FormatDiff(sides, diff));
  if (Failure failure = report.Finish()) return Reported(failure, TroubleStatus);
  return diff.Same() ? DoneStatus : FailedStatus;
}
