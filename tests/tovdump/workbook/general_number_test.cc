// SPDX-License-Identifier: MIT
// Numbers as General shows them: the shortest text of the value kept to 15
// digits, and none for a number General would round or show with an exponent.
#include "tovdump/workbook/general_number.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct GeneralCase {
  double value;
  const char* shown;  // null: no one shown text
};

const GeneralCase Cases[] = {
    {1974, "1974"},
    {3.5, "3.5"},
    {-2.25, "-2.25"},
    {0.1 + 0.2, "0.3"},              // 0.30000000000000004, float noise
    {3.5000000000000004, "3.5"},     // the next double after 3.5
    {1e-5, "0.00001"},               // never an exponent
    {100000, "100000"},              // 1e5 typed in
    {-0.0, "0"},                     // no minus zero
    {12345678901, "12345678901"},    // 11 digits: General shows them all
    {-12345678901, "-12345678901"},  // the sign aside
    {1234567.891, "1234567.891"},    // 11 characters with the point
    {123456789012, nullptr},         // 12 digits: shown by the column's width
    {3.14159265358979, nullptr},     // rounded to the column's width
    {1e-11, nullptr},                // 0.00000000001, shown with an exponent
    {1e300, nullptr},
    {std::numeric_limits<double>::infinity(), nullptr},
    {std::nan(""), nullptr},
};

TEST(GeneralNumberText, ShowsWhatGeneralShows) {
  for (const GeneralCase& c : Cases) {
    SCOPED_TRACE(c.value);
    std::optional<std::string> shown = GeneralNumberText(c.value);
    if (c.shown == nullptr) {
      EXPECT_FALSE(shown) << *shown;
    } else {
      ASSERT_TRUE(shown);
      EXPECT_EQ(*shown, c.shown);
    }
  }
}

TEST(ParseStoredNumber, ReadsTheFormsWorkbooksStore) {
  EXPECT_EQ(ParseStoredNumber("1974"), 1974.0);
  EXPECT_EQ(ParseStoredNumber("1E-005"), 1e-5);  // as LibreOffice writes it in .xlsx
  EXPECT_EQ(ParseStoredNumber("0.30000000000000004"), 0.1 + 0.2);
  EXPECT_EQ(ParseStoredNumber("-2.5"), -2.5);
  EXPECT_FALSE(ParseStoredNumber(""));
  EXPECT_FALSE(ParseStoredNumber("12abc"));
  EXPECT_FALSE(ParseStoredNumber("0x10"));
}

}  // namespace
