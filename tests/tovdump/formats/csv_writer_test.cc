// SPDX-License-Identifier: MIT
// The CSV of a database cell by cell: quoted exactly where a spreadsheet
// would otherwise read a cell differently, a quote doubled, and a record's
// row made of its fields without the blanks that fill them.
#include "tovdump/formats/csv_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "support/dump_test_support.h"

namespace {

TEST(CsvWriter, QuotesACellOnlyWhereItMust) {
  struct {
    const char* why;
    std::string text;
    std::string cell;
  } cases[] = {
      {"plain text as it is", "Babe Ruth", "Babe Ruth"},
      {"an empty cell", "", ""},
      {"a blank at the start", " lead", "\" lead\""},
      {"a blank at the end", "trail ", "\"trail \""},
      {"only a blank", " ", "\" \""},
      {"a quote is doubled", "say \"hi\"", "\"say \"\"hi\"\"\""},
      {"only a quote", "\"", "\"\"\"\""},
      {"the separator", "1,5", "\"1,5\""},
      {"a CR", "a\rb", "\"a\rb\""},
      {"an LF", "a\nb", "\"a\nb\""},
      {"a tab", "a\tb", "\"a\tb\""},
      {"another punctuation mark", "semi;colon 'x'", "semi;colon 'x'"},
      {"characters beyond ASCII", "Montréal ◙", "Montréal ◙"},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvCell(c.text), c.cell) << c.why;
}

TEST(CsvWriter, ARecordIsOneRowOfItsSevenFields) {
  EXPECT_EQ(CsvHeader(), "question1,question2,answer1,answer2,answer3,answer4,correct\r\n");
  std::string record = MakeRecord(2, {" lead", "", "say \"hi\"", "1,5", "\n", "\x82", "3"});
  std::string csv = "before\r\n";
  AppendCsvRecord(record, csv);
  EXPECT_EQ(csv,
            "before\r\n"
            "\" lead\","           // question line 1: a blank at its start
            ","                    // question line 2: all blanks
            "\"say \"\"hi\"\"\","  // answer 1: its quotes doubled
            "\"1,5\","             // answer 2: the separator
            "\xE2\x97\x99,"        // answer 3: the LF byte as its glyph, U+25D9
            "\xC3\xA9,"            // answer 4: byte 0x82, U+00E9
            "3\r\n");              // the correct answer, and the row's end
}

}  // namespace
