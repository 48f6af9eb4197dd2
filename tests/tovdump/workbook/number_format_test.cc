// SPDX-License-Identifier: MIT
// Which number formats show a number as General does, and what the others are.
#include "tovdump/workbook/number_format.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase {
  int id;
  const char* code;  // the workbook's own code; null for a format known by number
  std::optional<UnreadableCell> kind;
};

const FormatCase Cases[] = {
    {0, nullptr, std::nullopt},      // General
    {49, nullptr, std::nullopt},     // @, Text
    {164, "General", std::nullopt},  // as LibreOffice defines it
    {164, "GENERAL", std::nullopt},  // in any case
    {165, "@", std::nullopt},
    {1, nullptr, UnreadableCell::OtherFormat},  // 0
    {2, nullptr, UnreadableCell::OtherFormat},  // 0.00
    {9, nullptr, UnreadableCell::Percentage},   // 0%
    {7, nullptr, UnreadableCell::Currency},     // $#,##0.00
    {14, nullptr, UnreadableCell::Date},        // m/d/yyyy
    {21, nullptr, UnreadableCell::Date},        // h:mm:ss
    {46, nullptr, UnreadableCell::Date},        // [h]:mm:ss
    {164, "yyyy\\-mm\\-dd", UnreadableCell::Date},
    {164, "[h]:mm", UnreadableCell::Date},
    {164, "0.00%", UnreadableCell::Percentage},
    {164, "[$\xE2\x82\xAC-407] #,##0.00", UnreadableCell::Currency},  // euros
    {164, "#,##0.00 \xE2\x82\xAC", UnreadableCell::Currency},
    {164, "0.00", UnreadableCell::OtherFormat},
    {164, "\"days\" 0", UnreadableCell::OtherFormat},  // a quoted d is no date
    {164, "[Red]0.0", UnreadableCell::OtherFormat},    // a colour is no date
};

TEST(NumberFormatKind, TellsGeneralAndTextFromTheRest) {
  for (const FormatCase& c : Cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + (c.code ? c.code : ""));
    std::optional<std::string_view> code;
    if (c.code != nullptr) code = c.code;
    EXPECT_EQ(NumberFormatKind(c.id, code), c.kind);
  }
}

}  // namespace
