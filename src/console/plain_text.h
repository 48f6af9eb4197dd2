// SPDX-License-Identifier: MIT
// A text of the program's own, such as a counter's label, found when the
// program is built to hold no byte below 32 and at most a row's 80 bytes: its
// prints need not look for a control byte.
#pragma once

#include <cstddef>
#include <string_view>

class PlainText {
 public:
  // The longest: one row of the screen.
  static constexpr std::size_t Longest = 80;

  // A literal with a byte below 32, or longer than a row, does not compile:
  // the check calls NotPlainText, which no constant evaluation can. The text
  // is a literal's, so it lives, unchanged, as long as the program.
  template <std::size_t Size>
  consteval PlainText(const char (&text)[Size]) : text_(text, Size - 1) {
    if (text_.size() > Longest) NotPlainText();
    for (char c : text_) {
      if (static_cast<unsigned char>(c) < 32) NotPlainText();
    }
  }
  std::string_view View() const { return text_; }

 private:
  static void NotPlainText() {}
  std::string_view text_;
};
