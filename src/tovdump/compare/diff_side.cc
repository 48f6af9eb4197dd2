// SPDX-License-Identifier: MIT
#include "tovdump/compare/diff_side.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "files/question_record.h"
#include "tovdump/import/answer_balance.h"
#include "tovdump/import/answer_order.h"
#include "tovdump/import/input_reading.h"
#include "tovdump/io/dump_messages.h"
#include "tovdump/io/held_input.h"
#include "tovdump/io/input_start.h"
#include "tovdump/listing/source_rows.h"
#include "tovdump/records/format_limits.h"
#include "tovdump/workbook/workbook_kind.h"

namespace {

// How the import reads each kind of spreadsheet its content shows: a table
// in its format, a workbook by its bytes (the reader itself refuses an old
// .xls with the way to save it); a kind with neither is one the import does
// not read.
struct SpreadsheetReading {
  SpreadsheetKind kind;
  std::optional<ImportFormat> format;
  bool workbook;
  std::string_view refusal;  // for a kind the import does not read
};

constexpr SpreadsheetReading Readings[] = {
    {SpreadsheetKind::CommaTable, ImportFormat::Csv, false, ""},
    {SpreadsheetKind::TabTable, ImportFormat::Tsv, false, ""},
    {SpreadsheetKind::Workbook, std::nullopt, true, ""},
    {SpreadsheetKind::OldWorkbook, std::nullopt, true, ""},
    {SpreadsheetKind::SemicolonTable, std::nullopt, false,
     "is a CSV with semicolons between its cells, which the import does not read, so it cannot "
     "be compared; save it with commas"},
};

// What a name says the import reads, where the content does not say it:
// the import's own extensions, but for .txt, which is the source's own.
struct FormatName {
  std::string_view extension;
  ImportFormat format;
};

constexpr FormatName FormatNames[] = {
    {".csv", ImportFormat::Csv},    {".tsv", ImportFormat::Tsv},
    {".tab", ImportFormat::Tsv},    {".gift", ImportFormat::Gift},
    {".xml", ImportFormat::Moodle}, {".json", ImportFormat::OpenTdb}};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

Failure ChooseKind(const std::string& operand, const std::string& start, DiffSide& side) {
  if (StartsAsDatabase(start)) {
    side.kind = DiffSideKind::Database;
    return {};
  }
  side.spreadsheet = RecogniseSpreadsheet(start);
  if (side.spreadsheet.kind != SpreadsheetKind::None) {
    for (const SpreadsheetReading& reading : Readings) {
      if (reading.kind != side.spreadsheet.kind) continue;
      if (!reading.format && !reading.workbook) {
        return {side.input.name, std::string(reading.refusal)};
      }
      side.kind = DiffSideKind::Spreadsheet;
      side.workbook = reading.workbook;
      if (reading.format) side.reading.format = *reading.format;
      return {};
    }
  }
  std::string name = Lower(operand);
  for (const FormatName& known : FormatNames) {
    if (name.ends_with(known.extension)) {
      side.kind = DiffSideKind::Spreadsheet;
      side.reading.format = known.format;
      return {};
    }
  }
  side.kind = DiffSideKind::Source;
  return {};
}

void AddRecord(std::int16_t number, const QuestionGroup& group, DatabaseRecords& records) {
  QuestionRecord record;
  FillQuestionRecord(number, group, record);
  records.Add(std::string_view(reinterpret_cast<const char*>(&record), sizeof record));
}

Failure CompileSpreadsheet(DiffSide& side, DatabaseRecords& records) {
  std::string bytes;
  if (Failure failure = ReadAllInput(side.input, LargestBankText, bytes)) return failure;
  if (side.workbook) {
    // The kind the bytes show, as the import tells it; a zip that holds no
    // workbook is an .xlsx to the reader, which then says what it lacks.
    side.reading.workbook = WorkbookKindOfContent(bytes);
    if (side.reading.workbook == WorkbookKind::None) side.reading.workbook = WorkbookKind::Xlsx;
  } else if (side.spreadsheet.utf16) {
    side.reading.encoding = "UTF-16";
  }
  InputAsRead read;
  if (Failure failure = ReadQuestionsOfInput(bytes, side.reading, read)) {
    return std::move(failure).About(side.input.name);
  }
  if (!read.errors.Empty()) {
    for (const std::string& error : read.errors.first) Complain(side.input.name, error);
    if (read.errors.count > read.errors.first.size()) {
      Complain(side.input.name,
               "and " + std::to_string(read.errors.count - read.errors.first.size()) + " more");
    }
    return {side.input.name,
            "is a file the import refuses, so it cannot be compared (see tovdump --import)"};
  }
  // A bank without an order of its answers is compared as the import writes
  // it, its answers spread by the default seed.
  if (std::optional<std::uint64_t> seed = ShuffleSeedFor(read.answerOrder, {})) {
    BalanceAnswers(read.questions, *seed);
  }
  std::int16_t number = 0;
  for (std::size_t at = 0; at < read.questions.size(); ++at) {
    AddRecord(++number, read.questions.Group(at), records);
  }
  return {};
}

}  // namespace

Failure OpenDiffSide(const std::string& operand, bool missingIsEmpty, DiffSide& side) {
  bool missing = false;
  if (Failure failure = OpenInputFile(operand, side.input, &missing)) {
    if (!(missing && missingIsEmpty)) return failure;
    side.kind = DiffSideKind::Missing;
    return {};
  }
  if (side.input.identity.kind != FileKind::Ordinary) {
    if (Failure failure = HoldPipedInput(side.input, side.held)) return failure;
  }
  std::string start;
  if (Failure failure = ReadStartOfInput(side.input, SpreadsheetLookBytes, start)) return failure;
  return ChooseKind(operand, start, side);
}

Failure CompileDiffSide(DiffSide& side, DatabaseRecords& records) {
  if (side.kind == DiffSideKind::Spreadsheet) return CompileSpreadsheet(side, records);
  SourceRows rows(side.input);
  Failure stopped =
      rows.Deliver([&](const ListedQuestion& question) { records.Add(question.record); });
  return std::move(stopped).About(side.input.name);
}
