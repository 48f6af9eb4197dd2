// SPDX-License-Identifier: MIT
#include "tovdump/workbook/general_number.h"

#include <charconv>
#include <cmath>

namespace {

// The digits that spreadsheets calculate and show with.
constexpr int SignificantDigits = 15;
// What General shows of a number in a column of the usual width.
constexpr std::size_t ShownCharacters = 11;

}  // namespace

std::optional<std::string> GeneralNumberText(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  char buffer[64];
  // An exponent may appear in this text, which does no harm: it is only read back to get the
  // rounded value.
  auto rounded = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                               SignificantDigits);
  double kept = 0;
  std::from_chars(buffer, rounded.ptr, kept);
  if (kept == 0) kept = 0;  // no "-0"
  auto shortest = std::to_chars(buffer, buffer + sizeof buffer, kept, std::chars_format::fixed);
  // Fixed form writes out every digit, so 1e300 does not fit the 64 characters and has no shown
  // text.
  if (shortest.ec != std::errc{}) return std::nullopt;
  std::string text(buffer, shortest.ptr);
  // The decimal point counts but the sign does not: -12345678901 passes with 11, 1234567.8901
  // fails with 12.
  if (text.size() - (text.front() == '-' ? 1 : 0) > ShownCharacters) return std::nullopt;
  return text;
}

std::optional<double> ParseStoredNumber(std::string_view stored) {
  std::size_t start = stored.find_first_not_of(" \t\r\n");
  std::size_t end = stored.find_last_not_of(" \t\r\n");
  if (start == std::string_view::npos) return std::nullopt;
  const char* first = stored.data() + start;
  const char* last = stored.data() + end + 1;
  // from_chars takes a minus but no plus, so the plus is stepped over.
  if (*first == '+') ++first;
  double value = 0;
  auto read = std::from_chars(first, last, value, std::chars_format::general);
  // Text left over, as in "12 kg", makes it no number. from_chars does read "inf" and "nan";
  // GeneralNumberText turns those down.
  if (read.ec != std::errc{} || read.ptr != last) return std::nullopt;
  return value;
}
