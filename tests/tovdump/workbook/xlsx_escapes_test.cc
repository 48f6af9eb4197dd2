// SPDX-License-Identifier: MIT
// The "_xHHHH_" form both ways: a text that holds the form itself is stored
// so that it reads back as written, as Excel stores it.
#include "tovdump/workbook/xlsx_escapes.h"

#include <gtest/gtest.h>

namespace {

struct EscapeCase {
  const char* text;    // as the database holds it
  const char* stored;  // as the workbook stores it
};

const EscapeCase Cases[] = {
    {"plain", "plain"},
    {"_x0041_", "_x005F_x0041_"},
    {"_x005F_", "_x005F_x005F_"},
    {"caf_x00e9_!", "caf_x005F_x00e9_!"},
    {"_xD800_", "_x005F_xD800_"},  // a surrogate's form, stored all the same
    {"_x_x0041__", "_x_x005F_x0041__"},
    {"_x004_ _x00411_ _X0041_ _x0G41_", "_x004_ _x00411_ _X0041_ _x0G41_"},  // no form
    {"_x0041", "_x0041"},                                                    // cut short at the end
};

TEST(XlsxEscapes, StoresEachFormSoThatItReadsBackAsWritten) {
  for (const EscapeCase& c : Cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WithXlsxEscapesKept(c.text), c.stored);
    EXPECT_EQ(WithoutXlsxEscapes(c.stored), c.text);
  }
}

TEST(XlsxEscapes, ReadsTheCharactersXmlCannotCarry) {
  EXPECT_EQ(WithoutXlsxEscapes("a_x000D_b_x0009_c"), "a\rb\tc");
  EXPECT_EQ(WithoutXlsxEscapes("_x00e9_"), "\xC3\xA9");
  EXPECT_EQ(WithoutXlsxEscapes("_xDFFF_"), "_xDFFF_");
}

}  // namespace
