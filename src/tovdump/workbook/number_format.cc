// SPDX-License-Identifier: MIT
#include "tovdump/workbook/number_format.h"

namespace {

// The formats that every Office Open XML reader knows by number alone.
struct BuiltInRange {
  int first;
  int last;
  std::optional<UnreadableCell> kind;
};

constexpr BuiltInRange BuiltIns[] = {
    {0, 0, std::nullopt},                 // General
    {5, 8, UnreadableCell::Currency},     // money with and without decimals
    {9, 10, UnreadableCell::Percentage},  // 0% and 0.00%
    {14, 22, UnreadableCell::Date},       // dates, times and both
    {27, 36, UnreadableCell::Date},       // East Asian dates
    {37, 44, UnreadableCell::Currency},   // accounting
    {45, 47, UnreadableCell::Date},       // minutes and seconds, elapsed time
    {49, 49, std::nullopt},               // @, Text
    {50, 58, UnreadableCell::Date},       // East Asian dates
};

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameWord(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (Lower(text[at]) != word[at]) return false;
  }
  return true;
}

// What the letters of a format code show numbers as.
struct CodeLetters {
  bool date = false;
  bool percentage = false;
  bool money = false;
};

// A part of a code in brackets: a currency ([$€-407]) or elapsed time ([h]).
void ReadBracketed(std::string_view inside, CodeLetters& letters) {
  if (inside.starts_with("$")) letters.money = true;
  if (!inside.empty() &&
      (Lower(inside[0]) == 'h' || Lower(inside[0]) == 'm' || Lower(inside[0]) == 's')) {
    letters.date = true;
  }
}

void ReadLetter(char c, CodeLetters& letters) {
  char lower = Lower(c);
  letters.date =
      letters.date || lower == 'y' || lower == 'm' || lower == 'd' || lower == 'h' || lower == 's';
  letters.percentage = letters.percentage || c == '%';
  letters.money = letters.money || c == '$';
}

// The kind of a format code, by the letters it shows numbers with; quoted
// texts, escaped characters and colours in brackets are not read.
UnreadableCell KindOfCode(std::string_view code) {
  CodeLetters letters;
  for (std::size_t at = 0; at < code.size(); ++at) {
    char c = code[at];
    if (c == '"') {
      at = code.find('"', at + 1);
      if (at == std::string_view::npos) break;
    } else if (c == '\\' || c == '_' || c == '*') {
      ++at;
    } else if (c == '[') {
      std::size_t end = code.find(']', at);
      ReadBracketed(code.substr(at + 1, end == std::string_view::npos ? 0 : end - at - 1), letters);
      if (end == std::string_view::npos) break;
      at = end;
    } else {
      ReadLetter(c, letters);
    }
  }
  if (letters.date) return UnreadableCell::Date;
  if (letters.percentage) return UnreadableCell::Percentage;
  if (letters.money || code.find("\xE2\x82\xAC") != std::string_view::npos ||
      code.find("\xC2\xA3") != std::string_view::npos) {
    return UnreadableCell::Currency;
  }
  return UnreadableCell::OtherFormat;
}

}  // namespace

std::optional<UnreadableCell> NumberFormatKind(int id, std::optional<std::string_view> code) {
  if (code) {
    if (SameWord(*code, "general") || *code == "@") return std::nullopt;
    return KindOfCode(*code);
  }
  for (const BuiltInRange& range : BuiltIns) {
    if (id >= range.first && id <= range.last) return range.kind;
  }
  return UnreadableCell::OtherFormat;
}
