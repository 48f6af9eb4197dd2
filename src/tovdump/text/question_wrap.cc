// SPDX-License-Identifier: MIT
#include "tovdump/text/question_wrap.h"

// Splits a text at the last blank at index `width` or before it, so with a width of 72 a blank at
// index 72 still gives a full first line; both outputs are emptied before `text` is read, so it
// must not view either of them.
Failure WrapQuestion(std::string_view text, std::size_t width, std::string& first,
                     std::string& second) {
  first.clear();
  second.clear();
  if (text.size() <= width) {
    first = text;
    return {};
  }
  // The last blank that the first line may end before: at most `width` bytes before it.
  std::size_t blank = text.rfind(' ', width);
  while (blank != std::string_view::npos && blank > 0 && text[blank - 1] == ' ') --blank;
  if (blank == std::string_view::npos || blank == 0) {
    return "is " + std::to_string(text.size()) + " bytes with no blank in its first " +
           std::to_string(width + 1) + " to break the question's first line at";
  }
  // Needs a text with no blank at its end: were only blanks left, `rest` would be npos and substr
  // would throw.
  std::size_t rest = text.find_first_not_of(' ', blank);
  first = text.substr(0, blank);
  second = text.substr(rest);
  if (second.size() > width) {
    Failure why = "is " + std::to_string(text.size()) + " bytes, too long for two lines of " +
                  std::to_string(width) + " (the second line would be " +
                  std::to_string(second.size()) + " bytes)";
    first.clear();
    second.clear();
    return why;
  }
  return {};
}
