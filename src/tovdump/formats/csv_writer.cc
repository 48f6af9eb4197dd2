// SPDX-License-Identifier: MIT
#include "tovdump/formats/csv_writer.h"

#include "tovdump/records/record_fields.h"
#include "tovdump/text/cp437_text.h"

namespace {

// The column names in field order; the import finds its columns by them.
constexpr std::string_view ColumnNames[] = {"question1", "question2", "answer1", "answer2",
                                            "answer3",   "answer4",   "correct"};
// Names and fields are paired by position, so a field added to one list alone stops the build.
static_assert(std::size(ColumnNames) == RecordTextFields.size());

}  // namespace

std::vector<std::string> TableColumnNames(const TableShape& shape) {
  std::vector<std::string> names(std::begin(ColumnNames), std::end(ColumnNames));
  if (shape.oneQuestionColumn) {
    // The first name goes and the second is renamed, which leaves six columns: question, the four
    // answers and correct.
    names.erase(names.begin());
    names.front() = "question";
  }
  return names;
}

std::vector<std::string> TableRecordCells(std::string_view record, const TableShape& shape) {
  std::vector<std::string> cells;
  cells.reserve(std::size(RecordTextFields));
  for (const RecordField& field : RecordTextFields) {
    cells.push_back(Cp437ToUtf8(SignificantBytes(FieldBytes(record, field))));
  }
  // The last field's plain text is replaced by the form the shape asks for. It is always the last
  // cell, whether or not the question cells are joined below.
  cells.back() = Cp437ToUtf8(CorrectCell(record, shape.correctLetters));
  // This must drop and replace the same places as TableColumnNames does, or the cells would stand
  // under the wrong names.
  if (shape.oneQuestionColumn) {
    cells.erase(cells.begin());
    cells.front() = Cp437ToUtf8(JoinedQuestion(record));
  }
  return cells;
}

std::string CsvHeader(const TableShape& shape) {
  std::string header;
  for (const std::string& name : TableColumnNames(shape)) {
    if (!header.empty()) header += ',';
    header += name;
  }
  return header + "\r\n";
}

std::string CsvCell(std::string_view utf8) {
  bool quoted = utf8.find_first_of(",\"\r\n\t") != std::string_view::npos ||
                (!utf8.empty() && (utf8.front() == ' ' || utf8.back() == ' '));
  if (!quoted) return std::string(utf8);
  std::string cell = "\"";
  for (char c : utf8) {
    cell += c;
    // The quote has already been copied, so this adds its double: say "hi" becomes "say ""hi""".
    if (c == '"') cell += '"';
  }
  return cell + "\"";
}

void AppendCsvRecord(std::string_view record, std::string& csv, const TableShape& shape) {
  bool first = true;
  for (const std::string& cell : TableRecordCells(record, shape)) {
    // A flag is needed because `csv` may already hold earlier rows and the first cell may be
    // empty, so neither can tell whether a comma is due.
    if (!first) csv += ',';
    first = false;
    csv += CsvCell(cell);
  }
  csv += "\r\n";
}

bool CorrectAnswerMakesTheTrip(std::string_view record) {
  // The stored byte is tested, not the cell, so the answer is the same whether the shape writes
  // letters or digits.
  char byte = FieldBytes(record, RecordTextFields.back())[0];
  return byte >= '1' && byte <= '4';
}

void FindCsvTripFaults(std::uint64_t index, std::string_view record,
                       std::vector<DatabaseFault>& faults) {
  if (CorrectAnswerMakesTheTrip(record)) return;
  const RecordField& correct = RecordTextFields.back();
  char byte = FieldBytes(record, correct)[0];
  // The fault's place is counted in bytes from the start of the database, while the message
  // numbers records from 1: index 0 is "record 1".
  faults.push_back({index * RecordLength + correct.offset,
                    "correct answer of record " + std::to_string(index + 1) + " is \"" +
                        Cp437ToUtf8(std::string_view(&byte, 1)) +
                        "\", not 1 to 4, which is all the import writes; the dump as a source "
                        "(without --csv or --xlsx) keeps it"});
}
