// SPDX-License-Identifier: MIT
// One sheet of a workbook as the import reads it: the rows that hold
// something, each the texts its cells show from column A on, and every cell
// whose shown text cannot be given exactly, named by its reference (B7). The
// bounds keep a workbook of any make, a zip bomb included, to the size of a
// question bank.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct WorkbookLimits {
  // The most bytes any one part of the workbook may unpack to.
  std::size_t partBytes = 64 * 1024 * 1024;
  // The most rows with something in them: a header row and 32767 questions.
  std::size_t rows = 32768;
  // The most columns a cell with something in it may lie in (A to IV).
  std::size_t columns = 256;
  // The most cells with something in them, in all the rows together.
  std::size_t cells = 1024 * 1024;
  // The most bytes of text one cell may hold: far past any spreadsheet's
  // cell (Excel's hold 32767 characters), so a cell of megabytes is refused
  // as it grows.
  std::size_t cellBytes = 1024 * 1024;
};

// The reason against a cell or shared text past `limits.cellBytes`.
inline std::string TooLongCell(const WorkbookLimits& limits) {
  return " of more than " + std::to_string(limits.cellBytes / (1024 * 1024)) +
         " MiB of text, far more than a spreadsheet's cell holds";
}

// Which columns the reader of the sheet takes, told from a row that may be
// its header row (one of the first rows with something in them, below any
// title): a cell of another column that cannot be read as its shown text is
// no problem, as nothing reads it. Empty: the row is no header row, and
// every column is read until one is found.
using ColumnsRead = std::function<std::vector<bool>(const std::vector<std::string>& header)>;

struct SheetRow {
  std::int64_t row = 0;            // as the spreadsheet numbers it, from 1
  std::vector<std::string> cells;  // from column A; none after the last that holds text
};

struct SheetTable {
  std::string sheet;                     // the sheet's name
  std::vector<std::string> otherSheets;  // the workbook's other sheets, in order
  std::vector<SheetRow> rows;            // only the rows that hold something, in order
  // Each cell that cannot be read as the text it shows, "cell B7: why"; all
  // are counted, the first ones kept.
  static constexpr std::size_t KeptProblems = 50;
  std::vector<std::string> problems;
  std::uint64_t problemCount = 0;
  // The rows of those cells, in order, each once.
  std::vector<std::int64_t> rowsWithProblems;

  void AddProblem(std::int64_t row, std::string text) {
    ++problemCount;
    if (problems.size() < KeptProblems) problems.push_back(std::move(text));
    if (rowsWithProblems.empty() || rowsWithProblems.back() != row) rowsWithProblems.push_back(row);
  }
};
