// SPDX-License-Identifier: MIT
#include "dump/database_commands.h"

#include <string>
#include <vector>

#include "dump/csv_writer.h"
#include "dump/dump_messages.h"
#include "dump/dump_output.h"
#include "dump/json_writer.h"
#include "dump/record_stream.h"
#include "dump/report_output.h"
#include "dump/source_writer.h"
#include "dump/unfinished_run.h"

namespace {

// Just 1 takes the singular, so an empty database reads "0 records".
std::string Count(std::uint64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// The faults that keep record `index` out of the output of `mode`.
void FindFaults(DumpMode mode, std::uint64_t index, std::string_view record,
                std::vector<DatabaseFault>& faults) {
  // No single record can keep JSON from being written; its one reason for refusal is a tail that
  // is no whole record, which DumpDatabase looks for after the last record.
  if (mode == DumpMode::Json) return;
  DatabaseFault fault;
  if (FindNumberFault(index, record, fault)) faults.push_back(fault);
  FindUnwritableFields(index, record, faults);
  if (mode == DumpMode::Csv) FindCsvTripFaults(index, record, faults);
}

// As FindFaults, counting them only: for a refusal that shows no more.
std::size_t CountFaults(DumpMode mode, std::uint64_t index, std::string_view record) {
  // The tests here must match those of FindFaults one for one. A test added there without its
  // count here would make the total wrong once the list is full.
  if (mode == DumpMode::Json) return 0;
  std::size_t count = NumberIsInPlace(index, record) ? 0 : 1;
  count += CountUnwritableFields(record);
  if (mode == DumpMode::Csv && !CorrectAnswerMakesTheTrip(record)) ++count;
  return count;
}

void AppendRecord(const DumpOptions& options, std::uint64_t index, std::string_view record,
                  std::string& out) {
  switch (options.mode) {
    case DumpMode::Json:
      AppendJsonRecord(index, record, options.utf8, out);
      break;
    case DumpMode::Csv:
      // The header travels with record 0. A database without records never gets here, so AppendEnd
      // writes the header for it.
      if (index == 0) out += CsvHeader();
      AppendCsvRecord(record, out);
      break;
    default:
      AppendSourceRecord(record, options.utf8, out);
      break;
  }
}

// Called once, after the last record and only when nothing was refused. A source needs no closing
// text, so its mode adds nothing.
void AppendEnd(const DumpOptions& options, std::uint64_t records, std::string& out) {
  if (options.mode == DumpMode::Json) AppendJsonEnd(records, out);
  if (options.mode == DumpMode::Csv && records == 0) out += CsvHeader();
}

// The wording follows what FindFaults tests in each mode, so the two change together.
const char* RefusalText(DumpMode mode) {
  switch (mode) {
    case DumpMode::Json:
      return "is not a whole number of records; nothing written";
    case DumpMode::Csv:
      return "cannot make the trip through CSV and --import exactly; nothing written";
    default:
      return "cannot be written back as a source exactly; nothing written";
  }
}

}  // namespace

// Works in one pass: each record is tested, turned into text and collected in `chunk`, which is
// written out piece by piece. A fault may show up after pieces have been written, so the promise
// of all or nothing rests on Finish: a refusal or an earlier failure returns without calling it.
int DumpDatabase(const DumpOptions& options) {
  InputFile input;
  std::string failure = OpenInputFile(options.inputs.front(), input);
  if (!failure.empty()) {
    Complain(input.name, failure);
    return FailedStatus;
  }
  DumpOutput output;
  failure = output.Open(options.output, {&input});
  if (!failure.empty()) {
    Complain(output.Name(), failure);
    return FailedStatus;
  }
  RecordStream records(input);
  FaultList faults;
  std::vector<DatabaseFault> found;
  std::string chunk;
  std::string_view record;
  while (records.Next(record)) {
    // A full list takes no more texts, so from here on faults are counted without building a
    // message for each.
    if (faults.Full()) {
      faults.count += CountFaults(options.mode, records.Index(), record);
      continue;
    }
    // FindFaults only appends, so the faults of the record before must go first.
    found.clear();
    FindFaults(options.mode, records.Index(), record, found);
    for (DatabaseFault& fault : found) faults.Add(std::move(fault));
    // Once refused, the rest is only read for its faults.
    if (!faults.Empty()) continue;
    AppendRecord(options, records.Index(), record, chunk);
    // Tested after a whole record has been added, so a piece can run somewhat past 65536 bytes but
    // does not end inside a record.
    if (chunk.size() >= 64 * 1024) {
      failure = output.Write(chunk);
      chunk.clear();
      if (!failure.empty()) {
        Complain(output.Name(), failure);
        return FailedStatus;
      }
    }
  }
  // The loop ends alike at the end of the file and at a failed read. This must be asked before the
  // tail is judged, or a read broken off midway could pass for a short database.
  if (!records.Failure().empty()) {
    Complain(input.name, records.Failure());
    return FailedStatus;
  }
  DatabaseFault tail;
  // The tail is known only once the stream has ended, so a database whose records are all in order
  // can still be refused here.
  if (FindTailFault(records.Records(), records.TailBytes(), tail)) faults.Add(tail);
  if (!faults.Empty()) {
    ComplainOfFaults(input.name, faults);
    Complain(input.name, RefusalText(options.mode));
    return FailedStatus;
  }
  // What is left in `chunk`, less than 64 KiB, goes out together with the closing text.
  AppendEnd(options, records.Records(), chunk);
  failure = output.Write(chunk);
  // Finish is tried only after a good last write, so the first failure is the one reported.
  if (failure.empty()) failure = output.Finish();
  if (!failure.empty()) {
    Complain(output.Name(), failure);
    return FailedStatus;
  }
  return DoneStatus;
}

// Unlike DumpDatabase, this keeps no list: each fault goes to the report as it is found, so their
// number has no limit and only the count is carried to the summary.
int CheckDatabaseFile(const DumpOptions& options) {
  InputFile input;
  std::string failure = OpenInputFile(options.inputs.front(), input);
  if (!failure.empty()) {
    Complain(input.name, failure);
    return FailedStatus;
  }
  ReportOutput report;
  RecordStream records(input);
  std::uint64_t faults = 0;
  // Whether the report could be written is not asked here but once, at report.Finish below.
  auto note = [&](const DatabaseFault& fault) {
    report.Write(input.name + ": offset " + std::to_string(fault.offset) + ": " + fault.text +
                 "\n");
    ++faults;
  };
  std::string_view record;
  DatabaseFault fault;
  while (records.Next(record)) {
    if (FindNumberFault(records.Index(), record, fault)) note(fault);
  }
  if (!records.Failure().empty()) {
    Complain(input.name, records.Failure());
    return FailedStatus;
  }
  if (FindTailFault(records.Records(), records.TailBytes(), fault)) note(fault);
  bool unfinished = false;
  failure = LookForUnfinishedRun(input, unfinished);
  if (!failure.empty()) {
    Complain(input.name, failure);
    return FailedStatus;
  }
  // Gives "3 records: sound" or "3 records, 1 fault". An unfinished database starts with its own
  // text, may still have faults added, and is not called sound even without them.
  std::string summary = unfinished ? UnfinishedRunText(records.Records())
                                   : Count(records.Records(), "record", "records");
  if (faults != 0) {
    summary += ", " + Count(faults, "fault", "faults");
  } else if (!unfinished) {
    summary += ": sound";
  }
  report.Write(input.name + ": " + summary + "\n");
  failure = report.Finish();
  if (!failure.empty()) {
    Complain("standard output", failure);
    return FailedStatus;
  }
  // An unfinished run fails the check even when every record is in its place.
  return faults == 0 && !unfinished ? DoneStatus : FailedStatus;
}
