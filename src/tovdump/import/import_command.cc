// SPDX-License-Identifier: MIT
#include "tovdump/import/import_command.h"

#include <string>
#include <vector>

#include "platform/system/encoding_conversion.h"
#include "tovdump/formats/csv_reader.h"
#include "tovdump/import/imported_questions.h"
#include "tovdump/import/table_import.h"
#include "tovdump/import/text_import.h"
#include "tovdump/io/dump_messages.h"
#include "tovdump/io/dump_output.h"
#include "tovdump/text/utf8_text.h"
#include "tovdump/workbook/workbook_reader.h"

namespace {

// More than any question bank needs: 32767 questions of seven full fields in
// UTF-8 of three bytes a character are under 40 MiB.
constexpr std::size_t LargestInput = 64 * 1024 * 1024;

struct FormatByName {
  std::string_view extension;
  std::string_view format;
};

constexpr FormatByName Extensions[] = {
    {".csv", "csv"}, {".tsv", "tsv"}, {".tab", "tsv"}, {".txt", "text"}};

std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string FormatOf(const ImportRequest& request) {
  if (!request.format.empty()) return request.format;
  std::string name = Lower(request.input);
  for (const FormatByName& known : Extensions) {
    if (name.ends_with(known.extension)) return std::string(known.format);
  }
  return {};
}

// The line and the column (in bytes) of `offset` in `text`, as "line L, column C".
std::string PlaceOf(std::string_view text, std::size_t offset) {
  std::int64_t line = 1;
  std::size_t lineStart = 0;
  for (std::size_t at = 0; at < offset; ++at) {
    bool end = text[at] == '\n' || (text[at] == '\r' && (at + 1 >= text.size() || text[at + 1] != '\n'));
    if (end) {
      ++line;
      lineStart = at + 1;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// The input as UTF-8 text, without a byte-order mark; empty `why` when it is.
std::string TextOf(const ImportRequest& request, std::string& bytes, std::string& why) {
  std::string text;
  if (!request.encoding.empty()) {
    EncodingConversion converted = ConvertToUtf8(request.encoding.c_str(), bytes, text);
    switch (converted.outcome) {
      case EncodingConversion::Done:
        break;
      case EncodingConversion::UnknownEncoding:
        why = "the system has no converter from '" + request.encoding +
              "' (iconv -l lists the encodings it knows)";
        return {};
      case EncodingConversion::InvalidInput:
      case EncodingConversion::CutShort:
        why = PlaceOf(bytes, converted.offset) + ": not text in " + request.encoding;
        return {};
    }
  } else {
    text = std::move(bytes);
  }
  if (std::string_view(text).starts_with(Utf8ByteOrderMark)) text.erase(0, Utf8ByteOrderMark.size());
  std::size_t bad = FirstNonUtf8Byte(text);
  if (bad != std::string::npos) {
    why = PlaceOf(text, bad) + ": bytes that are not UTF-8; give the file's encoding with "
          "--encoding, e.g. --encoding CP1252";
    return {};
  }
  return text;
}

// The kind of workbook the input is: as --format says, else as its content
// shows (an .xlsx saved under a .csv name is still one); a name that says
// workbook for a content that is none is left to the reader to refuse.
WorkbookKind WorkbookOf(const ImportRequest& request, std::string_view bytes) {
  if (!request.format.empty()) return WorkbookKindNamed(request.format);
  WorkbookKind kind = WorkbookKindOfContent(bytes);
  return kind != WorkbookKind::None ? kind : WorkbookKindOfName(request.input);
}

// The rows of a sheet through the table's import, the cells that cannot be
// read as their shown texts first (those of the columns imported: a date in
// a column of notes is no one's concern). A row with such a cell is left
// out, so that it is not named again for the cell it lacks.
void ImportSheet(const SheetTable& table, ImportedQuestions& questions, ImportErrors& errors) {
  for (const std::string& problem : table.problems) errors.Add(problem);
  errors.count += table.problemCount - table.problems.size();
  const std::vector<std::int64_t>& left = table.rowsWithProblems;
  if (!table.rows.empty() && !left.empty() && left.front() == table.rows.front().row) return;
  std::vector<CsvRow> rows;
  std::size_t next = 0;
  for (const SheetRow& row : table.rows) {
    while (next < left.size() && left[next] < row.row) ++next;
    if (next < left.size() && left[next] == row.row) continue;
    rows.push_back({row.row, row.row, row.cells});
  }
  // The table's own reasons, counted apart: the header row is judged on its own.
  ImportErrors tableErrors;
  ImportTable(rows, questions, tableErrors, TablePlaces::Cells);
  for (std::string& error : tableErrors.first) errors.Add(std::move(error));
  errors.count += tableErrors.count - tableErrors.first.size();
}

}  // namespace

int ImportQuestions(const ImportRequest& request) {
  InputFile input;
  std::string failure = OpenInputFile(request.input, input);
  if (!failure.empty()) {
    Complain(input.name, failure);
    return FailedStatus;
  }
  DumpOutput output;
  failure = output.Open(request.output, {&input});
  if (!failure.empty()) {
    Complain(output.Name(), failure);
    return FailedStatus;
  }
  std::string bytes;
  failure = ReadAllInput(input, LargestInput, bytes);
  if (!failure.empty()) {
    Complain(input.name, failure);
    return FailedStatus;
  }
  WorkbookKind workbook = WorkbookOf(request, bytes);
  std::string format = workbook != WorkbookKind::None ? "" : FormatOf(request);
  if (workbook == WorkbookKind::None && format.empty()) {
    Complain(input.name,
             "cannot tell the format from the name or the content; give --format csv, tsv, "
             "text, xlsx or ods");
    return FailedStatus;
  }
  if (workbook == WorkbookKind::None && !request.sheet.empty()) {
    Complain(input.name, "is not a workbook, so it has no sheets; --sheet is for .xlsx and .ods");
    return FailedStatus;
  }
  if (workbook != WorkbookKind::None && !request.encoding.empty()) {
    Complain(input.name, "is a workbook, whose texts carry their own encoding; --encoding is for "
                         "CSV, TSV and text");
    return FailedStatus;
  }
  std::string text;
  if (workbook == WorkbookKind::None) text = TextOf(request, bytes, failure);
  if (!failure.empty()) {
    Complain(input.name, failure);
    return FailedStatus;
  }
  ImportedQuestions questions;
  ImportErrors errors;
  if (workbook != WorkbookKind::None) {
    SheetTable table;
    failure =
        ReadWorkbook(bytes, workbook, request.sheet, WorkbookLimits{}, table, ColumnsImported);
    if (!failure.empty()) {
      Complain(input.name, failure);
      return FailedStatus;
    }
    ImportSheet(table, questions, errors);
  } else if (format == "text") {
    ImportText(text, questions, errors);
  } else {
    std::vector<CsvRow> rows;
    CsvProblem problem;
    if (!ReadCsv(text, format == "csv" ? ',' : '\t', rows, problem)) {
      errors.Add("line " + std::to_string(problem.line) + ", column " +
                 std::to_string(problem.column) + ": " + problem.text);
    } else {
      ImportTable(rows, questions, errors);
    }
  }
  if (!errors.Empty()) {
    for (const std::string& error : errors.first) Complain(input.name, error);
    if (errors.count > errors.first.size()) {
      Complain(input.name, "and " + std::to_string(errors.count - errors.first.size()) + " more");
    }
    Complain(input.name, "nothing written");
    return FailedStatus;
  }
  failure = output.Write(SourceOfQuestions(questions));
  if (failure.empty()) failure = output.Finish();
  if (!failure.empty()) {
    Complain(output.Name(), failure);
    return FailedStatus;
  }
  return DoneStatus;
}
