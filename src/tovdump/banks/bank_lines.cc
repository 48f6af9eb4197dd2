// SPDX-License-Identifier: MIT
#include "tovdump/banks/bank_lines.h"

bool BankLines::Next(std::string_view& line) {
  if (at_ >= text_.size()) return false;
  std::size_t end = text_.find_first_of("\r\n", at_);
  if (end == std::string_view::npos) end = text_.size();
  line = text_.substr(at_, end - at_);
  // CR LF is stepped over as one end, or it would count as two lines. After a last line without an
  // end, at_ passes the size, which the >= test above allows for.
  at_ = end + (text_.substr(end, 2) == "\r\n" ? 2 : 1);
  ++number_;
  return true;
}

std::string_view TrimmedLine(std::string_view text) {
  std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}
