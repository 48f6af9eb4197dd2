// SPDX-License-Identifier: MIT
// A live counter's label and number as one text, kept from one update to the
// next: a counter goes up by one at every update, so its new text is the last
// one with the last digit raised and any nines before it carried, not a fresh
// conversion of the number, and the label's bytes stay where they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "console/plain_text.h"

class CounterText {
 public:
  // The label's bytes, then IntegerChars' text of `number` and one blank;
  // valid until the next call.
  std::string_view LabelAndNumber(PlainText label, std::int64_t number);

 private:
  // The number's text made by conversion, then Relabel.
  [[gnu::noinline]] std::string_view MakeAnew(std::string_view label, std::int64_t number);
  // The label put in front of the number's text as it now stands.
  [[gnu::noinline]] std::string_view Relabel(std::string_view label);

  // Room for the label, a sign, the 19 digits of the widest magnitude, the
  // blank.
  static constexpr std::size_t Blank = PlainText::Longest + 20;
  char chars_[Blank + 1] = {};
  std::size_t start_ = Blank;  // the number's sign position
  std::int64_t number_ = 0;
  bool held_ = false;       // whether chars_ holds number_'s text
  std::string_view label_;  // the label in front of the number's text, if any
};
