// SPDX-License-Identifier: MIT
#include "tovdump/formats/csv_separator.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Checks how the separator of a CSV text is found and where its rows then begin. One table covers
// the search: a sep= line outranks a given separator, a given separator outranks what the header's
// unquoted characters suggest, and the tab flag holds even against a header full of commas. A
// second test covers a separate question, whether a text opens with a tab-separated header that
// names a column.
TEST(CsvSeparator, FoundAsEachLocaleWritesIt) {
  struct {
    const char* why;
    std::string text;
    std::optional<char> given;
    bool tabs;
    char separator;
    std::size_t start;
    std::int64_t firstLine;
    // clang-format off
  } cases[] = {
      {"commas", "question,answer1\r\n", std::nullopt, false, ',', 0, 1},
      {"semicolons, as Excel in a German locale", "question;answer1;answer2\r\n1,5;a;b\r\n",
       std::nullopt, false, ';', 0, 1},
      {"tabs in a .csv", "question\tanswer1\n", std::nullopt, false, '\t', 0, 1},
      {"separators inside quotes are no separators", "\"a;b;c\",x,y\n", std::nullopt, false, ',',
       0, 1},
      {"a quoted header cell's own separators do not count", "\"q;r;s;t\",answer1,answer2\n",
       std::nullopt, false, ',', 0, 1},
      {"nor those after a doubled quote inside it", "\"say \"\"a;b\"\";c\",x\n", std::nullopt,
       false, ',', 0, 1},
      {"the header after blank lines", "\r\n\r\nq;a\r\n", std::nullopt, false, ';', 0, 1},
      {"a header of one name", "question\n", std::nullopt, false, ',', 0, 1},
      {"Excel's sep= line, passed over", "sep=;\r\nq;a\r\n", std::nullopt, false, ';', 7, 2},
      {"sep= beats --separator", "sep=|\nq|a\n", ',', false, '|', 6, 2},
      {"--separator beats the header", "q;a;b\n", ',', false, ',', 0, 1},
      {"a TSV keeps its tab", "q,a,b\n", std::nullopt, true, '\t', 0, 1},
  };
  // clang-format on
  for (const auto& c : cases) {
    // A failed EXPECT does not stop the loop, so this trace is what ties a failure to its row.
    SCOPED_TRACE(c.why);
    CsvSeparator found = FindCsvSeparator(c.text, c.given, c.tabs);
    EXPECT_EQ(found.separator, c.separator);
    EXPECT_EQ(found.start, c.start);
    EXPECT_EQ(found.firstLine, c.firstLine);
  }
}

TEST(CsvSeparator, ATabHeaderNamesAColumn) {
  EXPECT_TRUE(StartsWithTabHeader("Question\tOption A\tKey\nQ\ta\tA\n"));
  EXPECT_FALSE(StartsWithTabHeader("Who hit 755?\n\nRuth\n"));      // the seven-line format
  EXPECT_FALSE(StartsWithTabHeader("Notes\tMore notes\n"));         // tabs, but no column
  EXPECT_FALSE(StartsWithTabHeader("question,answer1,answer2\n"));  // commas
}

}  // namespace
