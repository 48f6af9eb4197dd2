// SPDX-License-Identifier: MIT
#include "tovdump/workbook/sheet_builder.h"

#include "tovdump/workbook/cell_reference.h"

// The header row may stand below a title or a template's rows of
// instructions: each row is looked at once it has ended, until one names
// the import's columns or the rows a header row is looked for among pass.
void SheetBuilder::Reach(std::int64_t row) {
  if (headerRead_ || !columnsRead_ || table_.rows.empty()) return;
  std::int64_t ended = table_.rows.back().row;
  if (row <= ended || ended <= lookedAt_ || table_.rows.size() > HeaderSearchRows) return;
  lookedAt_ = ended;
  std::vector<bool> read = columnsRead_(table_.rows.back().cells);
  if (read.empty()) return;
  headerRead_ = true;
  read_ = std::move(read);
}

void SheetBuilder::Problem(std::size_t column, std::int64_t row, std::string text) {
  Reach(row);
  // Until the header is complete it is unknown which columns matter, so a problem in the header
  // row itself is kept whatever its column.
  bool read = !headerRead_ || !columnsRead_ || (column < read_.size() && read_[column]);
  if (read) table_.AddProblem(row, std::move(text));
}

Failure SheetBuilder::Put(std::size_t column, std::int64_t row, std::string_view text) {
  if (text.empty()) return {};
  Reach(row);
  if (column >= limits_.columns) {
    return "its sheet " + table_.sheet + " has cell " + CellReference(column, row) +
           " past column " + ColumnLetters(limits_.columns - 1) +
           ", the last the import reads; move the column nearer or clear it";
  }
  // Repeated cells and rows copy their text, so what they make is counted as
  // it grows, not what the part holds.
  bytes_ += text.size();
  if (bytes_ > limits_.partBytes) {
    return "its sheet " + table_.sheet + " holds more than " +
           std::to_string(limits_.partBytes / (1024 * 1024)) +
           " MiB of text in its cells, far more than a question bank needs";
  }
  std::vector<SheetRow>& rows = table_.rows;
  if (rows.empty() || rows.back().row < row) {
    if (rows.size() == limits_.rows) {
      return "its sheet " + table_.sheet + " has more than " + std::to_string(limits_.rows) +
             " rows with something in them; a database holds at most " +
             std::to_string(limits_.rows - 1) + " questions, under a header row";
    }
    rows.push_back({row, {}});
  } else if (rows.back().row > row) {
    return "its sheet " + table_.sheet + " has row " + std::to_string(row) + " after row " +
           std::to_string(rows.back().row) + "; is the workbook damaged?";
  }
  if (++cells_ > limits_.cells) {
    return "its sheet " + table_.sheet + " has more than " + std::to_string(limits_.cells) +
           " cells with something in them, far more than a question bank needs";
  }
  std::vector<std::string>& cells = rows.back().cells;
  if (cells.size() <= column) cells.resize(column + 1);
  cells[column] = text;  // copied only once counted
  return {};
}
