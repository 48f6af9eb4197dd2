// SPDX-License-Identifier: MIT
// The rows of a sheet as its cells are read, row by row and left to right,
// kept within the bounds: only cells with text are kept, and a sheet past the
// rows or cells a question bank can have stops the reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "tovdump/workbook/sheet_table.h"

class SheetBuilder {
 public:
  SheetBuilder(SheetTable& table, const WorkbookLimits& limits) : table_(table), limits_(limits) {}

  // The shown text of the cell at `column` (0 is A) in `row`; an empty text
  // is not kept. The cause to stop reading for, or empty.
  std::string Put(std::size_t column, std::int64_t row, std::string text);
  // A cell of `row` that cannot be read as its shown text.
  void Problem(std::int64_t row, std::string text) { table_.AddProblem(row, std::move(text)); }

 private:
  SheetTable& table_;
  const WorkbookLimits& limits_;
  std::size_t cells_ = 0;
};
