// SPDX-License-Identifier: MIT
#include "tovdump/check/check_command.h"

#include <cstdint>
#include <string>

#include "tovdump/io/dump_messages.h"
#include "tovdump/io/dump_output.h"
#include "tovdump/io/input_file.h"
#include "tovdump/io/record_stream.h"
#include "tovdump/io/unfinished_run.h"
#include "tovdump/records/database_check.h"
#include "tovdump/text/visible_text.h"

namespace {

std::string Count(std::uint64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

// Faults come out in file order: those of the records during the stream, then the tail's. The
// run's marker comes last and changes only the summary and the status. A step that fails ends the
// check at once with its failure, before a summary is made.
int CheckDatabaseFile(const CheckRequest& request) {
  InputFile input;
  if (Failure failure = OpenInputFile(request.database, input)) return Reported(failure);
  DumpOutput report;
  report.OpenReport();
  RecordStream records(input);
  std::uint64_t faults = 0;
  std::string shown = Visible(input.name);
  auto note = [&](const DatabaseFault& fault) {
    report.Gather(shown + ": offset " + std::to_string(fault.offset) + ": " + fault.text + "\n");
    ++faults;
  };
  std::string_view record;
  DatabaseFault fault;
  while (records.Next(record)) {
    if (FindNumberFault(records.Index(), record, fault)) note(fault);
  }
  // Next also returns false when a read fails, so this is asked before the tail is judged: bytes
  // missing because of a failed read are no fault of the layout.
  if (records.ReadFailure()) return Reported(records.ReadFailure());
  if (FindTailFault(records.Records(), records.TailBytes(), fault)) note(fault);
  UnfinishedRun run = UnfinishedRun::No;
  if (Failure failure = LookForUnfinishedRun(input, run)) return Reported(failure);
  bool unfinished = run != UnfinishedRun::No;
  std::string summary = unfinished ? UnfinishedRunText(run, records.Records())
                                   : Count(records.Records(), "record", "records");
  // An unfinished run without faults gets neither ending. In a finished one, two records with one
  // fault give "2 records, 1 fault", and without faults "2 records: sound".
  if (faults != 0) {
    summary += ", " + Count(faults, "fault", "faults");
  } else if (!unfinished) {
    summary += ": sound";
  }
  report.Gather(shown + ": " + summary + "\n");
  if (Failure failure = report.Finish()) return Reported(failure);
  return faults == 0 && !unfinished ? DoneStatus : FailedStatus;
}
