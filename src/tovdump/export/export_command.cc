// SPDX-License-Identifier: MIT
#include "tovdump/export/export_command.h"

#include <string>
#include <utility>
#include <vector>

#include "tovdump/export/export_forms.h"
#include "tovdump/export/master_sheet.h"
#include "tovdump/formats/csv_writer.h"
#include "tovdump/formats/spreadsheet_changes.h"
#include "tovdump/io/dump_messages.h"
#include "tovdump/io/input_and_output.h"
#include "tovdump/io/input_start.h"
#include "tovdump/io/record_stream.h"
#include "tovdump/io/spreadsheet_input.h"
#include "tovdump/records/record_fields.h"
#include "tovdump/text/listed_items.h"
#include "tovdump/text/utf8_text.h"

namespace {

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
                            std::string(1, static_cast<char>('A' + column)) + " (" + names[column] +
                            "): \"" + cells[column] + "\": a spreadsheet opening the CSV " + what);
  }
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

// The refusal to replace an existing master sheet of `outputName` whose
// columns the export does not write; none when it loses none.
Failure MasterSheetRefusal(const std::string& outputName) {
  std::vector<std::string> lost;
  if (Failure failure = ColumnsAnExportLoses(outputName, lost)) return failure;
  if (lost.empty()) return {};
  return {outputName, "holds " + std::string(lost.size() == 1 ? "a column" : "columns") +
                          " that the export does not write, which replacing it "
                          "would lose: " +
                          Listed(lost) +
                          "; export to a name of its own, or give --force to "
                          "replace it; nothing written"};
}

// The answer to a spreadsheet given for a database, which tells what reads
// it; none for a database. A pipe's bytes cannot be looked at before they
// are read, so it is read as records.
Failure SpreadsheetGivenForDatabase(InputFile& input, const std::string& inputName) {
  if (input.identity.kind != FileKind::Ordinary) return {};
  std::string start;
  if (Failure failure = ReadStartOfInput(input, SpreadsheetLookBytes, start)) return failure;
  SpreadsheetFacts spreadsheet = RecogniseSpreadsheet(start);
  if (spreadsheet.kind == SpreadsheetKind::None) return {};
  SpreadsheetReply reply = SpreadsheetAnswer(spreadsheet, inputName, "a database");
  return {input.name, std::move(reply.words), std::move(reply.command)};
}

// Whether the records are held until every one is read: a workbook is made
// whole at the end, and one question column is chosen once every record is
// seen (a database that can make the trip has at most 32767 records).
bool HoldsRecords(const ExportFormRow& form, const TableExport& table) {
  switch (form.holds) {
    case Holding::Never:
      return false;
    case Holding::OneQuestionColumn:
      return table.shape.oneQuestionColumn;
    case Holding::Always:
      return true;
  }
  return true;
}

// What reading the records leaves for the end of the export: the records
// held, the cells a spreadsheet changes, the faults, the bytes not yet written.
struct ExportPass {
  std::string held;
  CellChanges changes;
  FaultList faults;
  std::string chunk;
};

// Adds the faults of record `index` to the pass's; true while the export has
// none, so the record is written. Once refused, the rest is only read for
// its faults, and past the ones kept only counted.
bool NoteFaults(const ExportFormRow& form, std::uint64_t index, std::string_view record,
                FaultList& faults, std::vector<DatabaseFault>& found) {
  if (faults.Full()) {
    faults.count += form.countFaults(index, record);
    return false;
  }
  found.clear();
  form.findFaults(index, record, found);
  for (DatabaseFault& fault : found) faults.Add(std::move(fault));
  return faults.Empty();
}

// Adds record `index` to the export's bytes as it is read, writing them out
// whenever enough are gathered.
Failure WriteRecord(const ExportFormRow& form, TextForm texts, std::uint64_t index,
                    std::string_view record, const TableExport& table, DumpOutput& output,
                    ExportPass& pass) {
  if (index == 0 && form.byteOrderMark && table.bom) pass.chunk += Utf8ByteOrderMark;
  if (form.cellChanges) FindCellChanges(index, record, table.shape, pass.changes);
  form.appendRecord(index, record, texts, table.shape, pass.chunk);
  if (pass.chunk.size() < 64 * 1024) return {};
  Failure failure = output.Write(pass.chunk);
  pass.chunk.clear();
  return failure;
}

// Reads every record, finding the faults that refuse the export, and
// writes or holds each record while there are none.
Failure ReadRecords(RecordStream& records, const ExportFormRow& form, TextForm texts,
                    const TableExport& table, DumpOutput& output, ExportPass& pass) {
  bool hold = HoldsRecords(form, table);
  std::vector<DatabaseFault> found;
  std::string_view record;
  while (records.Next(record)) {
    if (!NoteFaults(form, records.Index(), record, pass.faults, found)) continue;
    if (hold) {
      pass.held += record;
      continue;
    }
    if (Failure failure = WriteRecord(form, texts, records.Index(), record, table, output, pass)) {
      return failure;
    }
  }
  return {};
}

// The rest of the export's bytes once every record is read and none is
// refused: the held records in the shape chosen for them, the end of the
// form, or the whole workbook.
Failure FinishBytes(const ExportFormRow& form, TextForm texts, const TableExport& table,
                    std::uint64_t count, const std::string& inputName,
                    const std::string& outputName, ExportPass& pass) {
  const std::string& held = pass.held;
  TableShape shape = ShapeForRecords(table.shape, held, inputName);
  // Written before the first record, or before the header of none.
  if (form.byteOrderMark && table.bom && (HoldsRecords(form, table) || count == 0)) {
    pass.chunk += Utf8ByteOrderMark;
  }
  if (form.makeWhole != nullptr) {
    Failure failure = form.makeWhole(held, shape, pass.chunk);
    if (failure) return std::move(failure).About(outputName);
    return {};
  }
  for (std::size_t at = 0; at + RecordLength <= held.size(); at += RecordLength) {
    std::string_view heldRecord = std::string_view(held).substr(at, RecordLength);
    if (form.cellChanges) FindCellChanges(at / RecordLength, heldRecord, shape, pass.changes);
    form.appendRecord(at / RecordLength, heldRecord, texts, shape, pass.chunk);
  }
  if (form.appendEnd != nullptr) form.appendEnd(count, shape, pass.chunk);
  return {};
}

// Tells the operator which cells of the CSV written as they are a
// spreadsheet changes on opening it.
void TellCellChanges(const std::string& outputName, const CellChanges& changes) {
  for (const std::string& change : changes.first) Complain(outputName, change);
  if (changes.count > changes.first.size()) {
    Complain(outputName, "and " + std::to_string(changes.count - changes.first.size()) + " more");
  }
  if (changes.count != 0) {
    Complain(outputName, std::to_string(changes.count) + (changes.count == 1 ? " cell" : " cells") +
                             " written as they are, which a spreadsheet changes on opening "
                             "the CSV; --xlsx writes a workbook that keeps them");
  }
}

}  // namespace

int DumpDatabase(const ExportRequest& request) {
  const std::string& inputName = request.input;
  const std::string& outputName = request.output;
  const TableExport& table = request.table;
  const ExportFormRow& form = RowOf(request.form);
  if (form.masterSheet && !table.force) {
    if (Failure failure = MasterSheetRefusal(outputName)) return Reported(failure);
  }
  InputAndOutput files;
  if (Failure failure = OpenInputAndOutput(inputName, outputName, files)) return Reported(failure);
  InputFile& input = files.input;
  DumpOutput& output = files.output;
  if (Failure failure = SpreadsheetGivenForDatabase(input, inputName)) return Reported(failure);
  RecordStream records(input);
  ExportPass pass;
  if (Failure failure = ReadRecords(records, form, request.texts, table, output, pass)) {
    return Reported(failure);
  }
  if (records.ReadFailure()) return Reported(records.ReadFailure());
  DatabaseFault tail;
  if (FindTailFault(records.Records(), records.TailBytes(), tail)) pass.faults.Add(tail);
  if (!pass.faults.Empty()) {
    ComplainOfFaults(input.name, pass.faults);
    Complain(input.name, form.refusal);
    return FailedStatus;
  }
  Failure failure =
      FinishBytes(form, request.texts, table, records.Records(), input.name, output.Name(), pass);
  if (failure) return Reported(failure);
  failure = output.Write(pass.chunk);
  if (!failure) failure = output.Finish();
  if (failure) return Reported(failure);
  // Written as they are: the operator is told which cells a spreadsheet changes.
  TellCellChanges(output.Name(), pass.changes);
  return DoneStatus;
}
