// SPDX-License-Identifier: MIT
#include "tovdump/workbook/xlsx_escapes.h"

#include "platform/base/code_page_437.h"

namespace {

// The bytes of "_xHHHH_".
constexpr std::size_t EscapeBytes = 7;

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The value of the "_xHHHH_" form at `at`, or -1 when there is none.
int EscapeAt(std::string_view text, std::size_t at) {
  if (text.size() - at < EscapeBytes || text[at] != '_' || text[at + 1] != 'x' ||
      text[at + EscapeBytes - 1] != '_') {
    return -1;
  }
  int value = 0;
  for (std::size_t digit = 2; digit < EscapeBytes - 1; ++digit) {
    int d = HexDigit(text[at + digit]);
    if (d < 0) return -1;
    value = value * 16 + d;
  }
  return value;
}

}  // namespace

std::string WithoutXlsxEscapes(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    int value = text[at] == '_' ? EscapeAt(text, at) : -1;
    // A surrogate's half is no character; its form stays as written.
    if (value >= 0 && (value < 0xD800 || value > 0xDFFF)) {
      AppendUtf8(plain, static_cast<char32_t>(value));
      at += EscapeBytes - 1;
      continue;
    }
    plain += text[at];
  }
  return plain;
}

std::string WithXlsxEscapesKept(std::string_view text) {
  std::string stored;
  stored.reserve(text.size());
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '_' && EscapeAt(text, at) >= 0) {
      stored += "_x005F";  // and the "_" itself: "_x005F_"
    }
    stored += text[at];
  }
  return stored;
}
