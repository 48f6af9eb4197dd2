// SPDX-License-Identifier: MIT
// The rows of a sheet as its cells are read, row by row and left to right,
// kept within the bounds: only cells with text are kept, and a sheet past the
// rows, cells or bytes a question bank can have, or a cell past the last
// column read, stops the reading. A cell that cannot be read is a problem in
// the header row and in the columns read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tovdump/base/failure.h"
#include "tovdump/workbook/sheet_table.h"

class SheetBuilder {
 public:
  SheetBuilder(SheetTable& table, const WorkbookLimits& limits, const ColumnsRead& columnsRead)
      : table_(table), limits_(limits), columnsRead_(columnsRead) {}

  // The shown text of the cell at `column` (0 is A) in `row`; an empty text
  // is not kept. The failure to stop reading for, if any.
  Failure Put(std::size_t column, std::int64_t row, std::string_view text);
  // The cell at `column` of `row` cannot be read as its shown text, for the
  // reason `text`.
  void Problem(std::size_t column, std::int64_t row, std::string text);
  const WorkbookLimits& Limits() const { return limits_; }
  // "its sheet NAME", as a failure of the sheet begins.
  std::string Where() const { return "its sheet " + table_.sheet; }

 private:
  // Once a row after the header row comes, the columns read are known.
  void Reach(std::int64_t row);

  SheetTable& table_;
  const WorkbookLimits& limits_;
  const ColumnsRead& columnsRead_;
  // The rows a header row is looked for among, as the table import looks.
  static constexpr std::size_t HeaderSearchRows = 10;
  bool headerRead_ = false;
  std::int64_t lookedAt_ = 0;  // the last row looked at for the header
  std::vector<bool> read_;     // the columns read, once the header row is known
  std::size_t cells_ = 0;
  std::size_t bytes_ = 0;  // of the texts kept, in all the cells together
};
