// SPDX-License-Identifier: MIT
#include "tovdump/formats/spreadsheet_changes.h"

#include <array>
#include <iterator>
#include <regex>
#include <string>

namespace {

struct Change {
  const char* shape;  // the cell's whole text, as an ECMAScript pattern
  const char* what;   // what a spreadsheet makes of it
};

// The shapes a spreadsheet converts on opening a CSV, the first that fits told.
constexpr Change Changes[] = {
    {"[=+\\-@].+", "runs it as a formula (=, +, - or @ first)"},
    {"0[0-9]+(\\.[0-9]+)?", "reads it as a number and drops its leading zeros"},
    {"[0-9]{1,4}[/\\-][0-9]{1,2}([/\\-.][0-9]{1,4})?", "reads it as a date"},
    {"[0-9]{1,2}\\.[0-9]{1,2}\\.[0-9]{2,4}", "reads it as a date"},
    {"[0-9]+(\\.[0-9]+)?[eE][+\\-]?[0-9]+", "reads it as a number in scientific form"},
    {"[0-9]+\\.[0-9]*0", "reads it as a number and drops the zeros at the end of its decimals"},
    {"[0-9]{1,3}(,[0-9]{3})+(\\.[0-9]+)?", "reads it as a number and drops its commas"},
    {"[0-9]{16,}", "reads it as a number and keeps only 15 of its digits"},
};

}  // namespace

const char* SpreadsheetChange(std::string_view cell) {
  if (cell.empty()) return nullptr;
  char first = cell.front();
  // Each shape starts with a digit or a formula's sign.
  if (!(first >= '0' && first <= '9') && first != '=' && first != '+' && first != '-' &&
      first != '@') {
    return nullptr;
  }
  // Compiled once, on the first cell that needs them.
  static const std::array<std::regex, std::size(Changes)> Patterns = [] {
    std::array<std::regex, std::size(Changes)> compiled;
    for (std::size_t at = 0; at < compiled.size(); ++at)
      compiled[at] = std::regex(Changes[at].shape);
    return compiled;
  }();
  std::string text(cell);
  for (std::size_t at = 0; at < std::size(Changes); ++at) {
    if (std::regex_match(text, Patterns[at])) return Changes[at].what;
  }
  return nullptr;
}
