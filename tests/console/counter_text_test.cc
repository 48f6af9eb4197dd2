// SPDX-License-Identifier: MIT
// A counter's text, carried on from the last one, is the label and
// IntegerChars' text of the number and a blank, whatever the numbers and
// labels before it were.
#include "console/counter_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "console/integer_text.h"

namespace {

// The reference text, built from scratch on each call with nothing kept from an earlier one:
// "Counting Lines :" and 7 give "Counting Lines : 7 ".
std::string Expected(std::string_view label, std::int64_t number) {
  return std::string(label) + std::string(IntegerChars(number).TextAndBlank());
}

TEST(CounterText, CountingUpGivesEveryNumbersText) {
  // One counter serves the whole loop, since a new one for each number would have no last text to
  // carry on from.
  CounterText counter;
  // Through every carry of a line count: 9 to 10, 99 to 100, ..., 999999 to
  // 1000000.
  for (std::int64_t n = 1; n <= 1'200'000; ++n) {
    // An assertion that ends the test at the first wrong number, as a broken carry could otherwise
    // report many thousands.
    ASSERT_EQ(counter.LabelAndNumber("Counting Lines :", n), Expected("Counting Lines :", n)) << n;
  }
}

TEST(CounterText, AnyOtherStepOrLabelIsMadeAnew) {
  constexpr PlainText Lines = "Counting Lines :";
  constexpr PlainText Question = "Question # : ";
  constexpr PlainText None = "";
  struct {
    PlainText label;
    std::int64_t number;
    const char* what;
  } steps[] = {
      {Lines, 0, "zero, the first"},
      {Lines, 1, "one up from zero"},
      {Question, 2, "one up, another label"},
      {Lines, 9, "a jump"},
      {Lines, 10, "a carry into a new digit"},
      {Question, 11, "one up, another label, the same width"},
      {None, 12, "one up, no label"},
      {Lines, 99, "a jump, the label back"},
      {None, 100, "a carry with no label"},
      {Question, 32767, "a jump"},
      {Question, -32768, "the question number past 32767"},
      {Question, -32767, "one up, but negative"},
      {Lines, -1, "a jump among negatives"},
      {Lines, 0, "one up from -1"},
      {Lines, 5, "a jump up"},
      {Lines, 4, "a step down"},
      {Lines, std::numeric_limits<std::int64_t>::max() - 1, "near the widest"},
      {Lines, std::numeric_limits<std::int64_t>::max(), "the widest"},
      {Lines, std::numeric_limits<std::int64_t>::min(), "the lowest"},
      {Lines, std::numeric_limits<std::int64_t>::min() + 1, "one up from the lowest"},
      {Lines, 999'999'999'999'999'999, "eighteen nines"},
      {Lines, 1'000'000'000'000'000'000, "nineteen digits by a carry"},
      {Question, 7, "back to a short number"},
  };
  // Shared by all rows, so each starts from the text the last one left.
  CounterText counter;
  for (const auto& step : steps) {
    EXPECT_EQ(counter.LabelAndNumber(step.label, step.number),
              Expected(step.label.View(), step.number))
        << step.what;
  }
}

}  // namespace
