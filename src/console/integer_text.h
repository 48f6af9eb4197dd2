// SPDX-License-Identifier: MIT
// The decimal text of a number as the screen prints it: a sign position (a
// blank, or a minus sign) and the digits of the magnitude.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The text in a buffer of its own, made with no allocation: the counters print
// one many thousand times a run.
class IntegerChars {
 public:
  explicit IntegerChars(std::int64_t number);
  // " 0", " 32767", "-32768"; for every 16-bit value exactly the text of the
  // 16-bit rule, and the same form for any wider count.
  std::string_view Text() const { return {chars_ + start_, Blank - start_}; }
  // The text and one blank after it, as a counter prints it.
  std::string_view TextAndBlank() const { return {chars_ + start_, Blank + 1 - start_}; }

 private:
  // A sign, the 19 digits of the widest magnitude, the blank.
  static constexpr std::size_t Blank = 20;
  char chars_[Blank + 1];
  std::size_t start_ = Blank;
};

// IntegerChars' text as a string.
std::string IntegerText(std::int64_t number);
