// SPDX-License-Identifier: MIT
#include "tovdump/formats/csv_separator.h"

#include "tovdump/formats/column_names.h"

namespace {

// The separators a header row is looked at for, in the order a tie goes.
constexpr char Candidates[] = {',', ';', '\t'};

// The result is a view into `text`, without its line end; where there is no line end it is the
// whole text.
std::string_view FirstLine(std::string_view text) {
  std::size_t end = text.find_first_of("\r\n");
  return end == std::string_view::npos ? text : text.substr(0, end);
}

// The length of the line end at `at`, if one is there.
std::size_t LineEndAt(std::string_view text, std::size_t at) {
  if (at >= text.size()) return 0;
  // CR LF is one line end of two bytes; a CR with anything else after it, or at the very end,
  // counts as one.
  if (text[at] == '\r') return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
  return text[at] == '\n' ? 1 : 0;
}

}  // namespace

CsvSeparator FindCsvSeparator(std::string_view text, std::optional<char> given, bool tabs) {
  CsvSeparator found;
  std::string_view first = FirstLine(text);
  if (first.size() == 5 && first.substr(0, 4) == "sep=") {
    found.separator = first[4];
    found.start = first.size() + LineEndAt(text, first.size());
    found.firstLine = 2;
    return found;
  }
  if (given) {
    found.separator = *given;
    return found;
  }
  if (tabs) {
    found.separator = '\t';
    return found;
  }
  // The header row: the first line with something in it.
  std::size_t at = 0;
  while (at < text.size() && (text[at] == '\r' || text[at] == '\n')) ++at;
  // Empty lines are passed over only to find the header; `start` stays 0, so they remain part of
  // the table and its line count.
  std::string_view header = FirstLine(text.substr(at));
  std::size_t counts[std::size(Candidates)] = {};
  bool quoted = false;
  for (char c : header) {
    // A doubled quote flips the state twice and so leaves it as it was. In "a,b";c the comma is
    // inside quotes and only the ';' is counted.
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    for (std::size_t k = 0; k < std::size(Candidates); ++k) counts[k] += c == Candidates[k];
  }
  std::size_t best = 0;
  for (std::size_t k = 1; k < std::size(Candidates); ++k) {
    // Strictly more is needed to win, so a tie stays with the earlier candidate, and a header with
    // no candidate at all gives the comma.
    if (counts[k] > counts[best]) best = k;
  }
  found.separator = Candidates[best];
  return found;
}

bool StartsWithTabHeader(std::string_view text) {
  std::string_view first = FirstLine(text);
  if (first.find('\t') == std::string_view::npos) return false;
  for (std::size_t at = 0; at <= first.size();) {
    std::size_t end = first.find('\t', at);
    if (end == std::string_view::npos) end = first.size();
    // No choices are passed, so only the built-in spellings can make this a header.
    if (ColumnNamed(first.substr(at, end - at), {})) return true;
    at = end + 1;
  }
  return false;
}
