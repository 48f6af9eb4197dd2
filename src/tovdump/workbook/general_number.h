// SPDX-License-Identifier: MIT
// A number as a spreadsheet's General format shows it: the value kept to the
// 15 significant digits that spreadsheets calculate with, then the shortest
// decimal text that gives it back (1974, 3.5, 0.3 for 0.30000000000000004),
// never an exponent. General shows at most 11 characters in a column of the
// usual width and rounds or turns to an exponent past that, as the column's
// width decides; such a number has no one shown text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The shown text of `value` in General, or nothing when it has none (more
// than 11 characters, its sign aside; not a finite number).
std::optional<std::string> GeneralNumberText(double value);
// The value a workbook stores as text ("1974", "1E-005"); nothing when
// `stored` is not a number.
std::optional<double> ParseStoredNumber(std::string_view stored);
