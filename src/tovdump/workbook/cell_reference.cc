// SPDX-License-Identifier: MIT
#include "tovdump/workbook/cell_reference.h"

namespace {

// Past the last column and row any spreadsheet has, so that the arithmetic
// below cannot overflow on a made-up reference.
constexpr std::size_t MostColumnLetters = 3;
constexpr std::size_t MostRowDigits = 9;

}  // namespace

// Letters count from 1 with no zero digit, hence the n - 1 at each step: index 27 starts at n =
// 28, gives B, then n = 1 gives A, so AB.
std::string ColumnLetters(std::size_t index) {
  std::string letters;
  for (std::size_t n = index + 1; n > 0; n = (n - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  }
  return letters;
}

std::string CellReference(std::size_t column, std::int64_t row) {
  return ColumnLetters(column) + std::to_string(row);
}

// `column` and `row` are written only on success. Lower-case letters are refused.
bool ParseCellReference(std::string_view text, std::size_t& column, std::int64_t& row) {
  std::size_t at = 0;
  if (at < text.size() && text[at] == '$') ++at;
  std::size_t number = 0;
  std::size_t letters = 0;
  for (; at < text.size() && text[at] >= 'A' && text[at] <= 'Z'; ++at, ++letters) {
    // Tested before the letter is added, so a fourth letter fails and `number` stays at 18278
    // (ZZZ) or less.
    if (letters == MostColumnLetters) return false;
    number = number * 26 + static_cast<std::size_t>(text[at] - 'A' + 1);
  }
  if (at < text.size() && text[at] == '$') ++at;
  std::int64_t line = 0;
  std::size_t digits = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits) {
    if (digits == MostRowDigits) return false;
    line = line * 10 + (text[at] - '0');
  }
  // Refuses a missing part, anything left over as in B7:C9, and row 0, since rows count from 1.
  if (letters == 0 || digits == 0 || at != text.size() || line == 0) return false;
  column = number - 1;
  row = line;
  return true;
}
