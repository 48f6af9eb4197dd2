// SPDX-License-Identifier: MIT
// A bank's text one line at a time, as a platform may end its lines (CR LF,
// LF or a lone CR), each numbered as an editor counts it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class BankLines {
 public:
  explicit BankLines(std::string_view text) : text_(text) {}
  // The next line, without its end; false at the end of the text.
  bool Next(std::string_view& line);
  // The number of the line Next gave last, from 1.
  std::int64_t Number() const { return number_; }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
  std::int64_t number_ = 0;
};

// `text` without blanks or tabs at either end.
std::string_view TrimmedLine(std::string_view text);
