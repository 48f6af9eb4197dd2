// SPDX-License-Identifier: MIT
#include "console/counter_text.h"

#include <cstring>

#include "console/integer_text.h"

std::string_view CounterText::LabelAndNumber(PlainText label, std::int64_t number) {
  std::string_view wanted = label.View();
  // The usual update: one up from the last number, not negative, with the
  // same label, whose bytes stay in front while the number keeps its width.
  if (held_ && number > 0 && number - 1 == number_ && wanted.data() == label_.data() &&
      wanted.size() == label_.size()) {
    std::size_t at = Blank - 1;
    while (chars_[at] == '9') chars_[at--] = '0';
    if (chars_[at] != ' ') {
      ++chars_[at];
      number_ = number;
      return {chars_ + start_ - wanted.size(), wanted.size() + Blank + 1 - start_};
    }
    // One digit more: the sign position moves one place to the left (a
    // 64-bit number has room for all its digits), and the label with it.
    chars_[at] = '1';
    chars_[--start_] = ' ';
    number_ = number;
    return Relabel(wanted);
  }
  return MakeAnew(wanted, number);
}

std::string_view CounterText::MakeAnew(std::string_view label, std::int64_t number) {
  IntegerChars chars(number);
  std::string_view text = chars.TextAndBlank();
  start_ = Blank + 1 - text.size();
  std::memcpy(chars_ + start_, text.data(), text.size());
  held_ = true;
  number_ = number;
  return Relabel(label);
}

std::string_view CounterText::Relabel(std::string_view label) {
  std::memcpy(chars_ + start_ - label.size(), label.data(), label.size());
  label_ = label;
  return {chars_ + start_ - label.size(), label.size() + Blank + 1 - start_};
}
