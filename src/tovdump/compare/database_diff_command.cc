// SPDX-License-Identifier: MIT
#include "tovdump/compare/database_diff_command.h"

#include <algorithm>

#include "tovdump/compare/diff_report.h"
#include "tovdump/io/dump_messages.h"
#include "tovdump/io/record_stream.h"
#include "tovdump/io/report_output.h"
#include "tovdump/records/database_check.h"
#include "tovdump/records/format_limits.h"

namespace {

// Every record of a sound database into `records`; false after saying why
// the database cannot be compared. A sound database holds at most 32767
// records, so this is bounded. When `earlier` is given, records that are its
// own in the same places are not kept while every one so far is: `identical`
// then tells that the database is `earlier`'s bytes exactly, and `records`
// stays empty.
bool ReadSoundDatabase(const std::string& operand, std::string& name, DatabaseRecords& records,
                       const DatabaseRecords* earlier, bool& identical) {
  InputFile input;
  std::string failure = OpenInputFile(operand, input);
  name = input.name;
  if (!failure.empty()) {
    Complain(input.name, failure);
    return false;
  }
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
  identical = same && stream.Records() == earlier->Size();
  if (same && !identical) {
    records.Add(std::string_view(earlier->Bytes()).substr(0, stream.Records() * RecordLength));
  }
  return true;
}

}  // namespace

int DiffDatabases(const std::string& olderName, const std::string& newerName, bool json, bool utf8) {
  DatabaseRecords older;
  DatabaseRecords newer;
  DiffSides sides{{}, {}, &older, &newer};
  bool identical = false;
  if (!ReadSoundDatabase(olderName, sides.oldName, older, nullptr, identical) ||
      !ReadSoundDatabase(newerName, sides.newName, newer, &older, identical)) {
    return TroubleStatus;
  }
  // NEW is OLD's bytes exactly: it was not kept twice.
  if (identical) sides.newer = &older;
  DatabaseDiff diff = CompareDatabases(older, *sides.newer);
  ReportOutput report;
  report.Write(json ? FormatDiffJson(sides, diff, utf8) : FormatDiff(sides, diff));
  std::string failure = report.Finish();
  if (!failure.empty()) {
    Complain("standard output", failure);
    return TroubleStatus;
  }
  return diff.Same() ? DoneStatus : FailedStatus;
}
