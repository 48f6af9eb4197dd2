// SPDX-License-Identifier: MIT
#include "tovdump/formats/csv_reader.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace {

constexpr char Quote = '"';

// The column of `at` in characters from `lineStart`: continuation bytes of
// UTF-8 do not count. Only a problem needs it, so it is counted only then.
std::int64_t ColumnOf(std::string_view text, std::size_t lineStart, std::size_t at) {
  std::int64_t column = 1;
  for (std::size_t k = lineStart; k < at; ++k) {
    if ((static_cast<unsigned char>(text[k]) & 0xC0) != 0x80) ++column;
  }
  return column;
}

bool IsLineEnd(char c) {
  return c == '\r' || c == '\n';
}

constexpr std::uint64_t EveryByte = 0x0101010101010101u;

// The high bit of every byte of `eight` that is `byte`. A byte wrongly marked
// can only stand above a rightly marked one, so the lowest mark is exact.
std::uint64_t Marks(std::uint64_t eight, char byte) {
  std::uint64_t diff = eight ^ (EveryByte * static_cast<unsigned char>(byte));
  return (diff - EveryByte) & ~diff & (EveryByte << 7);
}

// From `at`, past every run of eight bytes that holds none of `a`, `b`, `c`
// and `d`: a field is scanned eight bytes at a time, not byte by byte. The
// place of the first of them in the last eight, or the last run's end.
std::size_t SkipEightsWithout(const char* text, std::size_t at, std::size_t size, char a, char b,
                              char c, char d) {
  while (at + 8 <= size) {
    std::uint64_t eight;
    std::memcpy(&eight, text + at, sizeof eight);
    std::uint64_t marks = Marks(eight, a) | Marks(eight, b) | Marks(eight, c) | Marks(eight, d);
    if (marks != 0) return at + static_cast<std::size_t>(std::countr_zero(marks) / 8);
    at += 8;
  }
  return at;
}

}  // namespace

CsvReader::CsvReader(std::string_view text, char separator, std::int64_t firstLine)
    : text_(text), separator_(separator), line_(firstLine), rowLine_(firstLine) {}

bool CsvReader::Fail(std::size_t at, std::int64_t line, std::size_t lineStart, const char* text) {
  problemLine_ = line;
  problemColumn_ = ColumnOf(text_, lineStart, at);
  problemText_ = text;
  failed_ = true;
  return false;
}

Failure CsvReader::Problem() const {
  if (!failed_) return {};
  return "line " + std::to_string(problemLine_) + ", column " + std::to_string(problemColumn_) +
         ": " + problemText_;
}

// Takes a line end (CR LF, LF or CR) at the position, if one is there.
void CsvReader::TakeLineEnd() {
  if (at_ >= text_.size() || !IsLineEnd(text_[at_])) return;
  at_ += text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n' ? 2 : 1;
  ++line_;
  lineStart_ = at_;
}

// Room for the rest of a field with doubled quotes, whose text starts at
// `from`. The first such field of a row makes room for all of them at once
// (the texts are never longer than the rest of the table), so that the
// fields already given keep their place until the row ends; the room is only
// claimed from the system, and so only used, as far as it is written.
char* CsvReader::Unquoted(std::size_t from) {
  std::size_t rest = text_.size() - from;
  if (unquotedUsed_ == 0 && unquotedSize_ < rest) {
    unquoted_ = std::make_unique_for_overwrite<char[]>(rest);
    unquotedSize_ = rest;
  }
  return unquoted_.get() + unquotedUsed_;
}

bool CsvReader::ReadQuoted(std::string_view& value) {
  const std::size_t open = at_;
  const std::int64_t openLine = line_;
  const std::size_t openLineStart = lineStart_;
  const char* text = text_.data();
  const std::size_t size = text_.size();
  const std::size_t start = ++at_;
  char* copy = nullptr;  // where the text goes once a doubled quote is met
  std::size_t copied = 0;
  std::size_t copyFrom = start;  // the next byte of the table not yet copied
  for (;;) {
    at_ = SkipEightsWithout(text, at_, size, Quote, '\r', '\n', Quote);
    while (at_ < size && text[at_] != Quote && !IsLineEnd(text[at_])) ++at_;
    if (at_ >= size) {
      return Fail(open, openLine, openLineStart,
                  "a quoted field that is never closed (its quote is here)");
    }
    if (IsLineEnd(text[at_])) {
      TakeLineEnd();
      continue;
    }
    if (at_ + 1 < size && text[at_ + 1] == Quote) {
      if (copy == nullptr) copy = Unquoted(start);
      std::memcpy(copy + copied, text + copyFrom, at_ + 1 - copyFrom);
      copied += at_ + 1 - copyFrom;
      at_ += 2;
      copyFrom = at_;
      continue;
    }
    break;
  }
  if (copy == nullptr) {
    value = text_.substr(start, at_ - start);
  } else {
    std::memcpy(copy + copied, text + copyFrom, at_ - copyFrom);
    copied += at_ - copyFrom;
    value = std::string_view(copy, copied);
    unquotedUsed_ += copied;
  }
  ++at_;
  if (at_ < size && text[at_] != separator_ && !IsLineEnd(text[at_])) {
    return Fail(at_, line_, lineStart_,
                "only a separator or the row's end may follow a closing quote");
  }
  return true;
}

bool CsvReader::ReadPlain(std::string_view& value) {
  const char* text = text_.data();
  const std::size_t size = text_.size();
  const std::size_t start = at_;
  at_ = SkipEightsWithout(text, at_, size, separator_, '\r', '\n', Quote);
  bool quoted = false;
  while (at_ < size) {
    char c = text[at_];
    if (c == separator_ || IsLineEnd(c)) break;
    quoted = quoted || c == Quote;
    ++at_;
    // Past the quote, the field is scanned eight bytes at a time again.
    if (c == Quote) at_ = SkipEightsWithout(text, at_, size, separator_, '\r', '\n', Quote);
  }
  if (quoted) {
    ++plainQuoteFields_;
    bool rowKept = !plainQuoteRows_.empty() && plainQuoteRows_.back() == row_;
    if (!rowKept && plainQuoteRows_.size() < PlainQuoteRowsKept) {
      plainQuoteRows_.push_back(row_);
    } else if (!rowKept) {
      morePlainQuoteRows_ = true;
    }
  }
  value = text_.substr(start, at_ - start);
  return true;
}

bool CsvReader::Next(CsvField& field) {
  for (;;) {
    if (failed_) return false;
    if (rowEnded_) {
      if (at_ >= text_.size()) return false;
      ++row_;
      rowLine_ = line_;
      rowEnded_ = false;
      firstField_ = true;
      unquotedUsed_ = 0;
    }
    std::string_view value;
    bool read = at_ < text_.size() && text_[at_] == Quote ? ReadQuoted(value) : ReadPlain(value);
    if (!read) return false;
    bool last = true;
    if (at_ < text_.size() && text_[at_] == separator_) {
      ++at_;
      last = false;
    } else {
      TakeLineEnd();
      rowEnded_ = true;
    }
    bool first = firstField_;
    firstField_ = false;
    if (first && last && value.empty()) continue;  // an empty line: counted, not given
    field = {row_, rowLine_, value, first, last};
    return true;
  }
}

Failure ReadCsv(std::string_view text, char separator, std::vector<CsvRow>& rows) {
  rows.clear();
  CsvReader reader(text, separator);
  CsvField field;
  while (reader.Next(field)) {
    if (field.first) rows.push_back({field.row, field.line, {}});
    rows.back().fields.emplace_back(field.text);
  }
  return reader.Problem();
}
