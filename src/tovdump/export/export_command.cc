// SPDX-License-Identifier: MIT
#include "tovdump/export/export_command.h"

#include <string>
#include <vector>

#include "tovdump/export/master_sheet.h"
#include "tovdump/export/xlsx_export.h"
#include "tovdump/banks/aiken_writer.h"
#include "tovdump/banks/gift_writer.h"
#include "tovdump/formats/csv_writer.h"
#include "tovdump/formats/json_writer.h"
#include "tovdump/formats/spreadsheet_changes.h"
#include "tovdump/formats/source_writer.h"
#include "tovdump/io/dump_messages.h"
#include "tovdump/io/input_and_output.h"
#include "tovdump/io/input_start.h"
#include "tovdump/io/spreadsheet_input.h"
#include "tovdump/io/record_stream.h"
#include "tovdump/records/record_fields.h"
#include "tovdump/text/utf8_text.h"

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
                  const TableShape& shape, std::string& out) {
  switch (form) {
    case ExportForm::Json:
      AppendJsonRecord(index, record, utf8, out);
      break;
    case ExportForm::Csv:
      if (index == 0) out += CsvHeader(shape);
      AppendCsvRecord(record, out, shape);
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

void AppendEnd(ExportForm form, std::uint64_t records, const TableShape& shape, std::string& out) {
  if (form == ExportForm::Json) AppendJsonEnd(records, out);
  if (form == ExportForm::Csv && records == 0) out += CsvHeader(shape);
}

// The cells of the CSV that a spreadsheet changes as it opens it, each
// named by its row and column; all counted, the first ones kept.
struct CellChanges {
  static constexpr std::size_t Kept = 50;
  std::vector<std::string> first;
  std::uint64_t count = 0;
};

void FindCellChanges(std::uint64_t index, std::string_view record, const TableShape& shape,
                     CellChanges& changes) {
  // Every shape a spreadsheet converts starts with a digit or a formula's
  // sign, so most records are passed over at a look at their fields' first bytes.
  // The correct answer, one character, has none of those shapes.
  bool anyCell = false;
  for (std::size_t place = 0; place + 1 < RecordTextFields.size(); ++place) {
    char first = FieldBytes(record, RecordTextFields[place])[0];
    anyCell = anyCell || (first >= '0' && first <= '9') || first == '=' || first == '+' ||
              first == '-' || first == '@';
  }
  if (!anyCell) return;
  std::vector<std::string> cells = TableRecordCells(record, shape);
  std::vector<std::string> names = TableColumnNames(shape);
  for (std::size_t column = 0; column < cells.size(); ++column) {
    const char* what = SpreadsheetChange(cells[column]);
    if (what == nullptr) continue;
    if (++changes.count > CellChanges::Kept) continue;
    // The header is row 1, the record of index 0 row 2.
    changes.first.push_back("row " + std::to_string(index + 2) + ", column " +
                            std::string(1, static_cast<char>('A' + column)) + " (" +
                            names[column] + "): \"" + cells[column] +
                            "\": a spreadsheet opening the CSV " + what);
  }
}

// "a, b and c".
std::string Listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t at = 0; at < items.size(); ++at) {
    if (at != 0) text += at + 1 == items.size() ? " and " : ", ";
    text += items[at];
  }
  return text;
}

// The shape the held records are written in: one question column only where
// every record's lines wrap back the same from one cell; the first that does
// not is told.
TableShape ShapeForRecords(TableShape shape, std::string_view held, const std::string& inputName) {
  if (!shape.oneQuestionColumn) return shape;
  for (std::size_t at = 0; at + RecordLength <= held.size(); at += RecordLength) {
    if (QuestionRewraps(held.substr(at, RecordLength))) continue;
    shape.oneQuestionColumn = false;
    Complain(inputName, "record " + std::to_string(at / RecordLength + 1) +
                            ": its two question lines do not wrap back the same from one cell, "
                            "so the questions are written as question1 and question2");
    break;
  }
  return shape;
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
                 bool utf8, const TableExport& table) {
  bool tableForm = form == ExportForm::Csv || form == ExportForm::Xlsx;
  if (tableForm && !table.force) {
    std::vector<std::string> lost;
    if (Failure failure = ColumnsAnExportLoses(outputName, lost)) return Reported(failure);
    if (!lost.empty()) {
      return Reported({outputName, "holds " + std::string(lost.size() == 1 ? "a column" : "columns") +
                                       " that the export does not write, which replacing it "
                                       "would lose: " +
                                       Listed(lost) +
                                       "; export to a name of its own, or give --force to "
                                       "replace it; nothing written"});
    }
  }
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
  // A workbook is made whole at the end, and one question column is chosen
  // once every record is seen; their records are held until then (a
  // database that can make the trip has at most 32767 records).
  bool hold = form == ExportForm::Xlsx || (form == ExportForm::Csv && table.shape.oneQuestionColumn);
  std::string held;
  CellChanges changes;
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
    if (hold) {
      held += record;
      continue;
    }
    if (records.Index() == 0 && form == ExportForm::Csv && table.bom) chunk += Utf8ByteOrderMark;
    if (form == ExportForm::Csv) FindCellChanges(records.Index(), record, table.shape, changes);
    AppendRecord(form, utf8, records.Index(), record, table.shape, chunk);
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
  TableShape shape = ShapeForRecords(table.shape, held, input.name);
  if (form == ExportForm::Csv && table.bom && (hold || records.Records() == 0)) {
    chunk += Utf8ByteOrderMark;
  }
  if (form == ExportForm::Csv) {
    for (std::size_t at = 0; at + RecordLength <= held.size(); at += RecordLength) {
      std::string_view heldRecord = std::string_view(held).substr(at, RecordLength);
      FindCellChanges(at / RecordLength, heldRecord, shape, changes);
      AppendRecord(form, utf8, at / RecordLength, heldRecord, shape, chunk);
    }
  }
  AppendEnd(form, records.Records(), shape, chunk);
  if (form == ExportForm::Xlsx) {
    XlsxExport workbook(shape);
    for (std::size_t at = 0; at + RecordLength <= held.size(); at += RecordLength) {
      workbook.Add(std::string_view(held).substr(at, RecordLength));
    }
    Failure failure = workbook.Bytes(chunk);
    if (failure) return Reported(std::move(failure).About(output.Name()));
  }
  Failure failure = output.Write(chunk);
  if (!failure) failure = output.Finish();
  if (failure) return Reported(failure);
  // Written as they are: the operator is told which cells a spreadsheet changes.
  for (const std::string& change : changes.first) Complain(output.Name(), change);
  if (changes.count > changes.first.size()) {
    Complain(output.Name(), "and " + std::to_string(changes.count - changes.first.size()) + " more");
  }
  if (changes.count != 0) {
    Complain(output.Name(), std::to_string(changes.count) +
                                (changes.count == 1 ? " cell" : " cells") +
                                " written as they are, which a spreadsheet changes on opening "
                                "the CSV; --xlsx writes a workbook that keeps them");
  }
  return DoneStatus;
}
