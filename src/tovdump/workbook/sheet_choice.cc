// SPDX-License-Identifier: MIT
#include "tovdump/workbook/sheet_choice.h"

namespace {

// Finds a sheet by name in two passes, first exactly and then through SameInAnyCase, which folds
// only the letters A to Z and compares other bytes as they are. An empty name takes the first
// sheet. On failure the chosen place is left as it was.
bool SameInAnyCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t at = 0; at < a.size(); ++at) {
    char x = a[at] >= 'A' && a[at] <= 'Z' ? static_cast<char>(a[at] - 'A' + 'a') : a[at];
    char y = b[at] >= 'A' && b[at] <= 'Z' ? static_cast<char>(b[at] - 'A' + 'a') : b[at];
    if (x != y) return false;
  }
  return true;
}

}  // namespace

Failure ChooseSheet(const std::vector<std::string>& names, const std::string& wanted,
                    std::size_t& chosen) {
  if (names.empty()) return "has no sheet";
  if (wanted.empty()) {
    chosen = 0;
    return {};
  }
  for (std::size_t at = 0; at < names.size(); ++at) {
    if (names[at] == wanted) {
      chosen = at;
      return {};
    }
  }
  // Runs only when no name matches exactly: of "data" and "Data", a wanted "Data" has taken the
  // second above, while "DATA" takes the first here.
  for (std::size_t at = 0; at < names.size(); ++at) {
    if (SameInAnyCase(names[at], wanted)) {
      chosen = at;
      return {};
    }
  }
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + name;
  return "has no sheet named " + wanted + "; its sheets are " + list;
}
