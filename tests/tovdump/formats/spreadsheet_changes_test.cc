// SPDX-License-Identifier: MIT
#include "tovdump/formats/spreadsheet_changes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Cells as a spreadsheet opening a CSV treats them; a part of what is told,
// empty where the text is kept.
TEST(SpreadsheetChanges, NamesTheShapesASpreadsheetConverts) {
  struct {
    const char* cell;
    const char* change;
    // clang-format off
  } cases[] = {
      {"007", "drops its leading zeros"},          // 7
      {"00.5", "drops its leading zeros"},         // 0.5
      {"1/3", "as a date"},                        // 01/03/26
      {"3-4", "as a date"},                        // 04-Mar
      {"2026-01-03", "as a date"},                 // an ISO date
      {"12/31/1999", "as a date"},                 //
      {"1.2.2026", "as a date"},                   // as German Excel writes one
      {"1e5", "scientific form"},                  // 1.00E+05
      {"6.02E23", "scientific form"},              //
      {"1.50", "zeros at the end"},                // 1.5
      {"2,130", "drops its commas"},               // 2130
      {"1234567890123456", "only 15"},             // 1234567890123450
      {"=2+2", "as a formula"},                    // 4
      {"+1 555 0100", "as a formula"},             // a telephone number
      {"-x", "as a formula"},                      // #NAME?
      {"@SUM(A1)", "as a formula"},                // the injection
      {"", ""},                                    // nothing to change
      {"-", ""},                                   // a dash alone stays
      {"0", ""},                                   // one zero is its own number
      {"1974", ""},                                // a number shown as typed
      {"3.5", ""},                                 // likewise
      {"Aaron", ""},                               // text
      {"1/2 cup", ""},                             // text around a fraction
      {"12345678901", ""},                         // 11 digits survive
  };
  // clang-format on
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    const char* change = SpreadsheetChange(c.cell);
    if (*c.change == '\0') {
      EXPECT_EQ(change, nullptr) << change;
    } else {
      ASSERT_NE(change, nullptr);
      EXPECT_NE(std::string(change).find(c.change), std::string::npos) << change;
    }
  }
}

}  // namespace
