// SPDX-License-Identifier: MIT
#include "tovdump/compare/database_diff_command.h"

#include "tovdump/compare/diff_report.h"
#include "tovdump/io/dump_messages.h"
#include "tovdump/io/dump_output.h"
#include "tovdump/io/record_stream.h"
#include "tovdump/records/database_check.h"

namespace {

// Every record of a sound database into `records`; false after saying why
// the database cannot be compared. A sound database holds at most 32767
// records, so this is bounded.
bool ReadSoundDatabase(const std::string& operand, std::string& name, DatabaseRecords& records) {
  InputFile input;
  std::string failure = OpenInputFile(operand, input);
  name = input.name;
  if (!failure.empty()) {
    Complain(input.name, failure);
    return false;
  }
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
  if (!stream.Failure().empty()) {
    Complain(input.name, stream.Failure());
    return false;
  }
  if (FindTailFault(stream.Records(), stream.TailBytes(), fault)) faults.Add(fault);
  if (!faults.Empty()) {
    ComplainOfFaults(input.name, faults);
    Complain(input.name, "is not a sound database, so it cannot be compared (see tovdump --check)");
    return false;
  }
  return true;
}

}  // namespace

int DiffDatabases(const std::string& olderName, const std::string& newerName, bool json, bool utf8) {
  DatabaseRecords older;
  DatabaseRecords newer;
  DiffSides sides{{}, {}, &older, &newer};
  if (!ReadSoundDatabase(olderName, sides.oldName, older) ||
      !ReadSoundDatabase(newerName, sides.newName, newer)) {
    return TroubleStatus;
  }
  DatabaseDiff diff = CompareDatabases(older, newer);
  DumpOutput report;
  report.OpenReport();
  report.Write(json ? FormatDiffJson(sides, diff, utf8) : FormatDiff(sides, diff));
  std::string failure = report.Finish();
  if (!failure.empty()) {
    Complain(report.Name(), failure);
    return TroubleStatus;
  }
  return diff.Same() ? DoneStatus : FailedStatus;
}
