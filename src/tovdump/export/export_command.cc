// SPDX-License-Identifier: MIT
#include "tovdump/export/export_command.h"

#include <string>
#include <vector>

#include "tovdump/export/xlsx_export.h"
#include "tovdump/banks/aiken_writer.h"
#include "tovdump/banks/gift_writer.h"
#include "tovdump/formats/csv_writer.h"
#include "tovdump/formats/json_writer.h"
#include "tovdump/formats/source_writer.h"
#include "tovdump/io/dump_messages.h"
#include "tovdump/io/input_and_output.h"
#include "tovdump/io/input_start.h"
#include "tovdump/io/spreadsheet_input.h"
#include "tovdump/io/record_stream.h"

namespace {

// The faults that keep record `index` out of the output of `form`.
void FindFaults(ExportForm form, std::uint64_t index, std::string_view record,
                std::vector<DatabaseFault>& faults) {
  if (form == ExportForm::Json) return;
  DatabaseFault fault;
  if (FindNumberFault(index, record, fault)) faults.push_back(fault);
  FindUnwritableFields(index, record, faults);
  if (form == ExportForm::Csv || form == ExportForm::Xlsx) FindCsvTripFaults(index, record, faults);
  if (form == ExportForm::Aiken) FindAikenTripFaults(index, record, faults);
  if (form == ExportForm::Gift) FindGiftTripFaults(index, record, faults);
}

// As FindFaults, counting them only: for a refusal that shows no more.
std::size_t CountFaults(ExportForm form, std::uint64_t index, std::string_view record) {
  if (form == ExportForm::Json) return 0;
  std::size_t count = NumberIsInPlace(index, record) ? 0 : 1;
  count += CountUnwritableFields(record);
  bool table = form == ExportForm::Csv || form == ExportForm::Xlsx;
  if (table && !CorrectAnswerMakesTheTrip(record)) ++count;
  if (form == ExportForm::Aiken || form == ExportForm::Gift) {
    std::vector<DatabaseFault> trip;
    FindFaults(form, index, record, trip);
    count = trip.size();
  }
  return count;
}

void AppendRecord(ExportForm form, bool utf8, std::uint64_t index, std::string_view record,
                  std::string& out) {
  switch (form) {
    case ExportForm::Json:
      AppendJsonRecord(index, record, utf8, out);
      break;
    case ExportForm::Csv:
      if (index == 0) out += CsvHeader();
      AppendCsvRecord(record, out);
      break;
    case ExportForm::Aiken:
      AppendAikenRecord(record, out);
      break;
    case ExportForm::Gift:
      AppendGiftRecord(record, out);
      break;
    default:
      AppendSourceRecord(record, utf8, out);
      break;
  }
}

void AppendEnd(ExportForm form, std::uint64_t records, std::string& out) {
  if (form == ExportForm::Json) AppendJsonEnd(records, out);
  if (form == ExportForm::Csv && records == 0) out += CsvHeader();
}

const char* RefusalText(ExportForm form) {
  switch (form) {
    case ExportForm::Json:
      return "is not a whole number of records; nothing written";
    case ExportForm::Csv:
      return "cannot make the trip through CSV and --import exactly; nothing written";
    case ExportForm::Xlsx:
      return "cannot make the trip through a workbook and --import exactly; nothing written";
    case ExportForm::Aiken:
      return "cannot make the trip through Aiken and --import exactly; nothing written";
    case ExportForm::Gift:
      return "cannot make the trip through GIFT and --import exactly; nothing written";
    default:
      return "cannot be written back as a source exactly; nothing written";
  }
}

}  // namespace

int DumpDatabase(const std::string& inputName, const std::string& outputName, ExportForm form,
                 bool utf8) {
  InputAndOutput files;
  if (Failure failure = OpenInputAndOutput(inputName, outputName, files)) return Reported(failure);
  InputFile& input = files.input;
  DumpOutput& output = files.output;
  // A spreadsheet given for a database is told what reads it; a pipe's
  // bytes cannot be looked at before they are read, so it is read as records.
  if (input.identity.kind == FileKind::Ordinary) {
    std::string start;
    if (Failure failure = ReadStartOfInput(input, SpreadsheetLookBytes, start)) {
      return Reported(failure);
    }
    SpreadsheetFacts spreadsheet = RecogniseSpreadsheet(start);
    if (spreadsheet.kind != SpreadsheetKind::None) {
      return Reported({input.name, SpreadsheetAnswer(spreadsheet, inputName, "a database")});
    }
  }
  RecordStream records(input);
  // A workbook is made whole at the end; its rows are held until then (a
  // database that can make the trip has at most 32767 records).
  XlsxExport workbook;
  FaultList faults;
  std::vector<DatabaseFault> found;
  std::string chunk;
  std::string_view record;
  while (records.Next(record)) {
    if (faults.Full()) {
      faults.count += CountFaults(form, records.Index(), record);
      continue;
    }
    found.clear();
    FindFaults(form, records.Index(), record, found);
    for (DatabaseFault& fault : found) faults.Add(std::move(fault));
    // Once refused, the rest is only read for its faults.
    if (!faults.Empty()) continue;
    if (form == ExportForm::Xlsx) {
      workbook.Add(record);
      continue;
    }
    AppendRecord(form, utf8, records.Index(), record, chunk);
    if (chunk.size() >= 64 * 1024) {
      Failure failure = output.Write(chunk);
      chunk.clear();
      if (failure) return Reported(failure);
    }
  }
  if (records.ReadFailure()) return Reported(records.ReadFailure());
  DatabaseFault tail;
  if (FindTailFault(records.Records(), records.TailBytes(), tail)) faults.Add(tail);
  if (!faults.Empty()) {
    ComplainOfFaults(input.name, faults);
    Complain(input.name, RefusalText(form));
    return FailedStatus;
  }
  AppendEnd(form, records.Records(), chunk);
  if (form == ExportForm::Xlsx) {
    Failure failure = workbook.Bytes(chunk);
    if (failure) return Reported(std::move(failure).About(output.Name()));
  }
  Failure failure = output.Write(chunk);
  if (!failure) failure = output.Finish();
  if (failure) return Reported(failure);
  return DoneStatus;
}
