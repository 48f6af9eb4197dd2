// SPDX-License-Identifier: MIT
// Cell references as spreadsheets write them: the column's letters (A to Z,
// then AA, AB ...) and the row's number, B7.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The letters of the column at `index` (0 is A).
std::string ColumnLetters(std::size_t index);
// "B7" for column index 1, row 7.
std::string CellReference(std::size_t column, std::int64_t row);
// The column index and row of a reference such as "B7" (a "$" before either
// part allowed); false when `text` is none.
bool ParseCellReference(std::string_view text, std::size_t& column, std::int64_t& row);
