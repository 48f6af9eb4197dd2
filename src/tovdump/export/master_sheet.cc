// SPDX-License-Identifier: MIT
#include "tovdump/export/master_sheet.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/system/file_identity.h"
#include "tovdump/formats/column_names.h"
#include "tovdump/formats/csv_reader.h"
#include "tovdump/io/input_file.h"
#include "tovdump/text/cut_text.h"
#include "tovdump/text/utf8_text.h"
#include "tovdump/workbook/cell_reference.h"
#include "tovdump/workbook/workbook_reader.h"

namespace {

// As much as a spreadsheet file of a question bank can be.
constexpr std::size_t LargestSheet = 64 * 1024 * 1024;
// The header row is looked for among the first rows, as the import does.
constexpr std::size_t HeaderSearchRows = 10;

bool EndsWith(std::string_view name, std::string_view end) {
  if (name.size() < end.size()) return false;
  for (std::size_t at = 0; at < end.size(); ++at) {
    char c = name[name.size() - end.size() + at];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != end[at]) return false;
  }
  return true;
}

// The first row among the first ones that names a column of the import,
// else the first with something in it.
const std::vector<std::string>* HeaderRow(const std::vector<std::vector<std::string>>& rows) {
  const std::vector<std::string>* first = nullptr;
  for (std::size_t at = 0; at < rows.size() && at < HeaderSearchRows; ++at) {
    bool filled = false;
    for (const std::string& cell : rows[at]) {
      if (ColumnNamed(cell, {})) return &rows[at];
      filled = filled || !cell.empty();
    }
    if (filled && first == nullptr) first = &rows[at];
  }
  return first;
}

// Whether `output` may be a master sheet to look at: a file there, not the
// standard output nor a device; one whose identity cannot be read is
// opened, to tell why.
bool MayBeAMasterSheet(const std::string& output) {
  if (output.empty() || output == StandardStreamOperand) return false;
  FileIdentity identity;
  FileResult found = IdentifyPath(output.c_str(), identity);
  return found.error != ENOENT && (found.Failed() || identity.kind == FileKind::Ordinary);
}

// The first rows of a workbook's sheet, into `rows`; false when it cannot be
// read, and is left to be replaced, as before.
bool WorkbookFirstRows(const std::string& bytes, WorkbookKind kind,
                       std::vector<std::vector<std::string>>& rows) {
  SheetTable table;
  if (ReadWorkbook(bytes, kind, "", WorkbookLimits{}, table)) return false;
  for (std::size_t at = 0; at < table.rows.size() && at < HeaderSearchRows; ++at) {
    rows.push_back(table.rows[at].cells);
  }
  return true;
}

// The first rows of a CSV or tab-separated sheet named `output`, into
// `rows`; false when they cannot be read.
bool TextSheetFirstRows(const std::string& output, std::string& bytes,
                        std::vector<std::vector<std::string>>& rows) {
  if (std::string_view(bytes).starts_with(Utf8ByteOrderMark)) bytes.erase(0, 3);
  // The header row is within the first lines; the rest need not be whole.
  std::size_t end = 0;
  for (std::size_t line = 0; line < HeaderSearchRows && end != std::string::npos; ++line) {
    end = bytes.find('\n', end == 0 ? 0 : end + 1);
  }
  if (end != std::string::npos) bytes.resize(end + 1);
  std::vector<CsvRow> table;
  char separator = EndsWith(output, ".csv") ? ',' : '\t';
  if (ReadCsv(bytes, separator, table)) return false;
  for (CsvRow& row : table) rows.push_back(std::move(row.fields));
  return true;
}

// The first rows of the sheet `output` holds, into `rows`; false when it is
// no CSV or workbook, or cannot be read.
bool SheetFirstRows(const std::string& output, std::string& bytes,
                    std::vector<std::vector<std::string>>& rows) {
  WorkbookKind kind = WorkbookKindOfContent(bytes);
  if (kind == WorkbookKind::Xlsx || kind == WorkbookKind::Ods) {
    return WorkbookFirstRows(bytes, kind, rows);
  }
  if (EndsWith(output, ".csv") || EndsWith(output, ".tsv") || EndsWith(output, ".tab")) {
    return TextSheetFirstRows(output, bytes, rows);
  }
  return false;
}

// The header's named columns that the export does not write, as
// "Category (G)", into `lost`: those the import does not know, and the
// wrong answers of a right answer beside wrong ones, which the export
// writes as answers 1 to 4.
void AddUnknownColumns(const std::vector<std::string>& header, std::vector<std::string>& lost) {
  for (std::size_t column = 0; column < header.size(); ++column) {
    const std::string& name = header[column];
    if (name.find_first_not_of(" \t") == std::string::npos) continue;
    std::optional<ImportColumn> known = ColumnNamed(name, {});
    if (known && *known < Wrong1Column) continue;
    lost.push_back(CutText(name) + " (" + ColumnLetters(column) + ")");
  }
}

}  // namespace

Failure ColumnsAnExportLoses(const std::string& output, std::vector<std::string>& lost) {
  lost.clear();
  if (!MayBeAMasterSheet(output)) return {};
  InputFile file;
  if (Failure failure = OpenInputFile(output, file)) return failure;
  std::string bytes;
  if (Failure failure = ReadAllInput(file, LargestSheet, bytes)) return failure;
  std::vector<std::vector<std::string>> rows;
  if (!SheetFirstRows(output, bytes, rows)) return {};
  const std::vector<std::string>* header = HeaderRow(rows);
  if (header == nullptr) return {};
  AddUnknownColumns(*header, lost);
  return {};
}
