// SPDX-License-Identifier: MIT
// The two print operations that end a line, once for every print target: the
// text screen model, redirected standard output, and the console's own.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/integer_text.h"

// PrintText, then one line end.
template <typename Target>
void PrintTextLine(Target& target, std::string_view text) {
  PrintText(target, text);
  LineEnd(target);
}

// IntegerText of the number and one blank as one text (the fit rule counts
// the blank), then one line end. Its sign, digits and blank are never a
// control byte.
template <typename Target>
void PrintIntegerLine(Target& target, std::int64_t number) {
  PrintPlainText(target, IntegerChars(number).TextAndBlank());
  LineEnd(target);
}
