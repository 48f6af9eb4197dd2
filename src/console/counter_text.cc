// SPDX-License-Identifier: MIT
#include "console/counter_text.h"

#include <cstring>

#include "console/integer_text.h"

std::string_view CounterText::LabelAndNumber(PlainText label, std::int64_t number) {
  std::size_t numberStart = start_;
  if (held_ && number > 0 && number - 1 == number_) {
    // The last text is that of a number one below, not negative.
    std::size_t at = Blank - 1;
    while (chars_[at] == '9') chars_[at--] = '0';
    if (chars_[at] == ' ') {
      // One digit more: the sign position moves one place to the left. A
      // 64-bit number has room for all its digits.
      chars_[at] = '1';
      chars_[--start_] = ' ';
    } else {
      ++chars_[at];
    }
  } else {
    IntegerChars chars(number);
    std::string_view text = chars.TextAndBlank();
    start_ = Blank + 1 - text.size();
    std::memcpy(chars_ + start_, text.data(), text.size());
    held_ = true;
  }
  number_ = number;
  // A label's text is a literal's, never changed: the same place and length
  // is the same label, still in front of a number that kept its width.
  std::string_view wanted = label.View();
  if (start_ != numberStart || wanted.data() != label_.data() || wanted.size() != label_.size()) {
    std::memcpy(chars_ + start_ - wanted.size(), wanted.data(), wanted.size());
    label_ = wanted;
  }
  return {chars_ + start_ - wanted.size(), wanted.size() + Blank + 1 - start_};
}
