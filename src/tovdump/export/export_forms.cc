// SPDX-License-Identifier: MIT
#include "tovdump/export/export_forms.h"

#include <array>
#include <cassert>

#include "tovdump/banks/aiken_writer.h"
#include "tovdump/banks/gift_writer.h"
#include "tovdump/export/xlsx_export.h"
#include "tovdump/formats/csv_writer.h"
#include "tovdump/formats/json_writer.h"
#include "tovdump/formats/source_writer.h"
#include "tovdump/records/record_fields.h"

namespace {

using FaultFinder = void (*)(std::uint64_t, std::string_view, std::vector<DatabaseFault>&);

// JSON writes every byte of a record, so none keeps one out.
void FindNoFaults(std::uint64_t /*index*/, std::string_view /*record*/,
                  std::vector<DatabaseFault>& /*faults*/) {}

std::size_t CountNoFaults(std::uint64_t /*index*/, std::string_view /*record*/) {
  return 0;
}

// What keeps a record from being written back as a source: a number out of
// its place, a field a source line cannot hold.
void FindSourceFaults(std::uint64_t index, std::string_view record,
                      std::vector<DatabaseFault>& faults) {
  DatabaseFault fault;
  if (FindNumberFault(index, record, fault)) faults.push_back(fault);
  FindUnwritableFields(index, record, faults);
}

std::size_t CountSourceFaults(std::uint64_t index, std::string_view record) {
  return (NumberIsInPlace(index, record) ? 0 : 1) + CountUnwritableFields(record);
}

// The source's faults and those of the trip back through --import.
template <FaultFinder findTripFaults>
void FindTripFaults(std::uint64_t index, std::string_view record,
                    std::vector<DatabaseFault>& faults) {
  FindSourceFaults(index, record, faults);
  findTripFaults(index, record, faults);
}

// A table's trip adds one fault at most: the correct answer.
std::size_t CountTableFaults(std::uint64_t index, std::string_view record) {
  return CountSourceFaults(index, record) + (CorrectAnswerMakesTheTrip(record) ? 0 : 1);
}

// A bank's trip faults have no count of their own: they are found and counted.
template <FaultFinder findFaults>
std::size_t CountFound(std::uint64_t index, std::string_view record) {
  std::vector<DatabaseFault> found;
  findFaults(index, record, found);
  return found.size();
}

void AppendSource(std::uint64_t /*index*/, std::string_view record, TextForm texts,
                  const TableShape& /*shape*/, std::string& out) {
  AppendSourceRecord(record, texts == TextForm::Decoded, out);
}

void AppendJson(std::uint64_t index, std::string_view record, TextForm texts,
                const TableShape& /*shape*/, std::string& out) {
  AppendJsonRecord(index, record, texts == TextForm::Decoded, out);
}

// The header row goes before the first record.
void AppendCsv(std::uint64_t index, std::string_view record, TextForm /*texts*/,
               const TableShape& shape, std::string& out) {
  if (index == 0) out += CsvHeader(shape);
  AppendCsvRecord(record, out, shape);
}

void AppendAiken(std::uint64_t /*index*/, std::string_view record, TextForm /*texts*/,
                 const TableShape& /*shape*/, std::string& out) {
  AppendAikenRecord(record, out);
}

void AppendGift(std::uint64_t /*index*/, std::string_view record, TextForm /*texts*/,
                const TableShape& /*shape*/, std::string& out) {
  AppendGiftRecord(record, out);
}

void AppendJsonClose(std::uint64_t records, const TableShape& /*shape*/, std::string& out) {
  AppendJsonEnd(records, out);
}

// A CSV of no records is its header row alone.
void AppendCsvEnd(std::uint64_t records, const TableShape& shape, std::string& out) {
  if (records == 0) out += CsvHeader(shape);
}

Failure MakeWorkbook(std::string_view held, const TableShape& shape, std::string& out) {
  XlsxExport workbook(shape);
  for (std::size_t at = 0; at + RecordLength <= held.size(); at += RecordLength) {
    workbook.Add(held.substr(at, RecordLength));
  }
  return workbook.Bytes(out);
}

constexpr std::array Rows{
    ExportFormRow{
        .form = ExportForm::Source,
        .findFaults = FindSourceFaults,
        .countFaults = CountSourceFaults,
        .appendRecord = AppendSource,
        .appendEnd = nullptr,
        .makeWhole = nullptr,
        .holds = Holding::Never,
        .byteOrderMark = false,
        .cellChanges = false,
        .masterSheet = false,
        .refusal = "cannot be written back as a source exactly; nothing written",
    },
    ExportFormRow{
        .form = ExportForm::Json,
        .findFaults = FindNoFaults,
        .countFaults = CountNoFaults,
        .appendRecord = AppendJson,
        .appendEnd = AppendJsonClose,
        .makeWhole = nullptr,
        .holds = Holding::Never,
        .byteOrderMark = false,
        .cellChanges = false,
        .masterSheet = false,
        // The tail of a partial record is the one fault JSON has.
        .refusal = "is not a whole number of records; nothing written",
    },
    ExportFormRow{
        .form = ExportForm::Csv,
        .findFaults = FindTripFaults<FindCsvTripFaults>,
        .countFaults = CountTableFaults,
        .appendRecord = AppendCsv,
        .appendEnd = AppendCsvEnd,
        .makeWhole = nullptr,
        .holds = Holding::OneQuestionColumn,
        .byteOrderMark = true,
        .cellChanges = true,
        .masterSheet = true,
        .refusal = "cannot make the trip through CSV and --import exactly; nothing written",
    },
    ExportFormRow{
        .form = ExportForm::Xlsx,
        .findFaults = FindTripFaults<FindCsvTripFaults>,
        .countFaults = CountTableFaults,
        .appendRecord = nullptr,
        .appendEnd = nullptr,
        .makeWhole = MakeWorkbook,
        .holds = Holding::Always,
        .byteOrderMark = false,
        .cellChanges = false,
        .masterSheet = true,
        .refusal = "cannot make the trip through a workbook and --import exactly; nothing written",
    },
    ExportFormRow{
        .form = ExportForm::Aiken,
        .findFaults = FindTripFaults<FindAikenTripFaults>,
        .countFaults = CountFound<FindTripFaults<FindAikenTripFaults>>,
        .appendRecord = AppendAiken,
        .appendEnd = nullptr,
        .makeWhole = nullptr,
        .holds = Holding::Never,
        .byteOrderMark = false,
        .cellChanges = false,
        .masterSheet = false,
        .refusal = "cannot make the trip through Aiken and --import exactly; nothing written",
    },
    ExportFormRow{
        .form = ExportForm::Gift,
        .findFaults = FindTripFaults<FindGiftTripFaults>,
        .countFaults = CountFound<FindTripFaults<FindGiftTripFaults>>,
        .appendRecord = AppendGift,
        .appendEnd = nullptr,
        .makeWhole = nullptr,
        .holds = Holding::Never,
        .byteOrderMark = false,
        .cellChanges = false,
        .masterSheet = false,
        .refusal = "cannot make the trip through GIFT and --import exactly; nothing written",
    },
};

constexpr std::size_t PlaceOf(ExportForm form) {
  return static_cast<std::size_t>(form);
}

// Each row in its form's place, so that RowOf is an index; and each either
// appends its records or makes a whole of them held to the end.
constexpr bool RowsInPlace() {
  for (std::size_t place = 0; place < Rows.size(); ++place) {
    const ExportFormRow& row = Rows[place];
    if (PlaceOf(row.form) != place) return false;
    if ((row.appendRecord == nullptr) == (row.makeWhole == nullptr)) return false;
    if (row.makeWhole != nullptr && row.holds != Holding::Always) return false;
  }
  return true;
}
static_assert(RowsInPlace());

}  // namespace

std::span<const ExportFormRow> ExportFormRows() {
  return Rows;
}

// The switch names every form without a default, so that -Wswitch stops the
// build of a form added to ExportForm until it is named here and has a row.
const ExportFormRow& RowOf(ExportForm form) {
  switch (form) {
    case ExportForm::Source:
    case ExportForm::Json:
    case ExportForm::Csv:
    case ExportForm::Xlsx:
    case ExportForm::Aiken:
    case ExportForm::Gift:
      break;
  }
  assert(PlaceOf(form) < Rows.size());
  return Rows[PlaceOf(form)];
}
