// SPDX-License-Identifier: MIT
#include "console/center_text.h"

#include "console/console.h"

// Trims before measuring, so blanks around the text never shift it: "  AB " at width 79 leaves 77
// free and gets 38 blanks in front.
std::string CenterText(std::string_view text, int width) {
  std::size_t first = text.find_first_not_of(' ');
  std::string_view trimmed = first == std::string_view::npos
                                 ? std::string_view{}
                                 : text.substr(first, text.find_last_not_of(' ') - first + 1);
  // Signed, so a text wider than the width gives a negative number, not a huge unsigned one.
  long long free = static_cast<long long>(width) - static_cast<long long>(trimmed.size());
  std::string result;
  if (free > 0) result.assign(static_cast<std::size_t>(free / 2), ' ');
  result += trimmed;
  return result;
}

void PrintCentred(Console& console, std::string_view text) {
  console.PrintTextLine(CenterText(text, CentringWidth));
}
