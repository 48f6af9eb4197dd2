// SPDX-License-Identifier: MIT
// Why a cell cannot be read as the text the spreadsheet shows for it: what
// it holds is shown through a format that the import cannot reproduce (or
// has no saved value at all), so its text would be a guess. Each reason ends
// in what the operator does about it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

enum class UnreadableCell {
  Date,                 // a date or a time
  Percentage,           // a number shown as a percentage
  Currency,             // a number shown as an amount of money
  OtherFormat,          // a number in any format but General or Text
  LongNumber,           // a number too long for General to show whole
  FormulaWithoutValue,  // a formula saved without its result
  ErrorValue,           // a formula's error, such as #DIV/0!
};

// "cell B7: ..." with the reason and its remedy; `detail` (the value, the
// shown text or the error's name) is shown where there is one.
std::string UnreadableCellText(std::size_t column, std::int64_t row, UnreadableCell why,
                               std::string_view detail);
