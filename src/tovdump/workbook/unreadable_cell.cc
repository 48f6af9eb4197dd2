// SPDX-License-Identifier: MIT
#include "tovdump/workbook/unreadable_cell.h"

#include "tovdump/workbook/cell_reference.h"

namespace {

// What a reason says, then its remedy, by reason.
struct Wording {
  UnreadableCell why;
  std::string_view text;
};

// Each text is a noun phrase that has to read on from "cell B7: " and into the remedy. A reason
// without an entry here would leave its place in the message blank.
constexpr Wording Wordings[] = {
    {UnreadableCell::Date, "a date or time"},
    {UnreadableCell::Percentage, "a percentage"},
    {UnreadableCell::Currency, "an amount of money"},
    {UnreadableCell::OtherFormat, "a number in a format other than General"},
    {UnreadableCell::LongNumber, "a number longer than General shows whole"},
    {UnreadableCell::FormulaWithoutValue, "a formula saved without its value"},
    {UnreadableCell::ErrorValue, "an error value"},
};

// Starts with a comma because it follows the reason, or the detail in brackets, directly.
constexpr std::string_view Remedy =
    ", whose shown text the import cannot reproduce exactly; format the column as Text and "
    "type the cell again as it should read";

}  // namespace

// Column 2, row 5, Percentage and the detail "holds 0.25" give "cell C5: a percentage (holds
// 0.25), whose shown text ...". An empty detail leaves out the brackets.
std::string UnreadableCellText(std::size_t column, std::int64_t row, UnreadableCell why,
                               std::string_view detail) {
  std::string text = "cell " + CellReference(column, row) + ": ";
  for (const Wording& wording : Wordings) {
    if (wording.why == why) text += wording.text;
  }
  if (!detail.empty()) text += " (" + std::string(detail) + ")";
  return text + std::string(Remedy);
}
