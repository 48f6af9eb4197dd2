// SPDX-License-Identifier: MIT
#include "tovdump/workbook/unreadable_cell.h"

#include "tovdump/workbook/cell_reference.h"

namespace {

// What a reason says, then its remedy, by reason.
struct Wording {
  UnreadableCell why;
  std::string_view text;
  std::string_view remedy;  // empty: the usual one
};

constexpr Wording Wordings[] = {
    {UnreadableCell::Date, "a date or time", ""},
    {UnreadableCell::Percentage, "a percentage", ""},
    {UnreadableCell::Currency, "an amount of money", ""},
    {UnreadableCell::OtherFormat, "a number in a format other than General", ""},
    {UnreadableCell::LongNumber, "a number longer than General shows whole", ""},
    // A library that writes workbooks (openpyxl, xlsxwriter) saves a formula
    // without working it out: only a spreadsheet program saves its value.
    {UnreadableCell::FormulaWithoutValue, "a formula saved without its value",
     ", as a program that writes workbooks saves one (openpyxl does); open the workbook in a "
     "spreadsheet program and save it, which saves each formula's value, or type the value "
     "in its place"},
    {UnreadableCell::ErrorValue, "an error value", ""},
};

// Starts with a comma because it follows the reason, or the detail in brackets, directly.
constexpr std::string_view Remedy =
    ", whose shown text the import cannot reproduce exactly; format the column as Text and "
    "type the cell again as it should read";

}  // namespace

std::string UnreadableCellText(std::size_t column, std::int64_t row, UnreadableCell why,
                               std::string_view detail) {
  std::string text = "cell " + CellReference(column, row) + ": ";
  std::string_view remedy = Remedy;
  for (const Wording& wording : Wordings) {
    if (wording.why != why) continue;
    text += wording.text;
    if (!wording.remedy.empty()) remedy = wording.remedy;
  }
  if (!detail.empty()) text += " (" + std::string(detail) + ")";
  return text + std::string(remedy);
}
