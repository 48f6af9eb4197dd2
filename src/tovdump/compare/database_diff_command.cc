// SPDX-License-Identifier: MIT
#include "tovdump/compare/database_diff_command.h"

#include "tovdump/compare/diff_report.h"
#include "tovdump/io/dump_messages.h"
#include "tovdump/io/dump_output.h"
#include "tovdump/io/record_stream.h"
#include "tovdump/records/database_check.h"

namespace {

// Every record of a sound database into `records`, or why the database
// cannot be compared (its faults already listed). A sound database holds at
// most 32767 records, so this is bounded.
Failure ReadSoundDatabase(const std::string& operand, std::string& name, DatabaseRecords& records) {
  InputFile input;
  Failure failure = OpenInputFile(operand, input);
  name = input.name;
  if (failure) return failure;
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

}  // namespace

int DiffDatabases(const std::string& olderName, const std::string& newerName, bool json, bool utf8) {
  DatabaseRecords older;
  DatabaseRecords newer;
  DiffSides sides{{}, {}, &older, &newer};
  if (Failure failure = ReadSoundDatabase(olderName, sides.oldName, older)) {
    return Reported(failure, TroubleStatus);
  }
  if (Failure failure = ReadSoundDatabase(newerName, sides.newName, newer)) {
    return Reported(failure, TroubleStatus);
  }
  DatabaseDiff diff = CompareDatabases(older, newer);
  DumpOutput report;
  report.OpenReport();
  report.Gather(json ? FormatDiffJson(sides, diff, utf8) : FormatDiff(sides, diff));
  if (Failure failure = report.Finish()) return Reported(failure, TroubleStatus);
  return diff.Same() ? DoneStatus : FailedStatus;
}
