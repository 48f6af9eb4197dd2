// SPDX-License-Identifier: MIT
#include "tovdump/import/header_search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using Row = std::vector<std::string>;
// Names everything the import needs for a question and its four answers, so AddRow can return a
// header as soon as it is handed this row. "correct" is the sixth field, hence the correctAt of 5
// in the cases built from it.
const Row Named{"question", "answer1", "answer2", "answer3", "answer4", "correct"};
const Row Blank{"", "x", "y"};  // two fields with something in them, naming no column

// One table to search and what must come out of it. The row judged and the moment of judging are
// separate expectations because they can differ: eleven rows may be read before row 1 is chosen,
// or the table may run out first.
struct HeaderCase {
  const char* why;
  std::vector<Row> rows;  // rows 1, 2, ..., each on the line of its number
  ColumnChoices columns;  // --columns
  // The row after which AddRow gives the header row; 0 when only Finish does.
  std::int64_t judgedAfter;
  // For a table whose rows are all empty or blank this stays 0, and the reason then says that
  // there is no header row.
  std::int64_t headerRow;                // the row judged; 0 for none
  // Counted from 0, and compared only when the header comes back without reasons; in a case that
  // expects a reason the value is not looked at.
  std::optional<std::size_t> correctAt;  // the correct column's place
  // Only the start is compared, so a case may stop before the long list of what the import needs.
  // An empty string is stricter: it demands that there be no reason.
  const char* reason;                    // how the first reason starts; empty for none
  const char* note = "";                 // the title row skipped
  bool rightAndWrong = false;
};

// Two numbers in the reasons follow from the cut at 40 bytes. "question" and four times ";answerN"
// make 8 + 4 * 8 = 40, which leaves the 8 bytes of ";correct". The cell of 10 MB has 8 + 10485760
// bytes, less 40 is 10485728. In the case of ten rows, row 6 is empty and does not count, so row
// 11 is the tenth with something in it; the search ends there, before the real header in row 12.
// The rows before it are equally full, and the first of them is judged.
const HeaderCase Cases[] = {
    {"every column named in the first row", {Named}, {}, 1, 1, 5, ""},
    {"the spellings people type, in any order",
     {{"Correct Answer", "Question text", "Option 1", "Option 2", "Option 3", "Option 4"}},
     {},
     1,
     1,
     0,
     ""},
    {"a title above the header row, skipped with a note",
     {{"Baseball quiz"}, Named},
     {},
     2,
     2,
     5,
     "",
     "row 1 above the header row (row 2) skipped, as a title"},
    {"two title rows",
     {{"Baseball quiz"}, {"by the club"}, Named},
     {},
     3,
     3,
     5,
     "",
     "rows 1 to 2 above the header row (row 3) skipped, as a title"},
    {"empty rows above the header row are no title", {{"", " "}, {}, Named}, {}, 3, 3, 5, ""},
    {"a right answer beside wrong ones",
     {{"question", "correct", "wrong1", "wrong2", "wrong3"}},
     {},
     1,
     1,
     1,
     "",
     "",
     true},
    {"the question in two lines",
     {{"question1", "question2", "answer1", "answer2", "answer3", "answer4", "correct"}},
     {},
     1,
     1,
     6,
     ""},
    {"--columns names a header no spelling takes",
     {{"question", "answer1", "answer2", "answer3", "answer4", "Solution"}},
     {{CorrectColumn, "solution"}},
     1,
     1,
     5,
     ""},
    {"a column lacking: judged only after the last row",
     {{"question", "answer1", "answer2", "answer3", "correct"}},
     {},
     0,
     1,
     4,
     "row 1: the header row has no column answer4; it has question (A), answer1 (B), answer2 "
     "(C), answer3 (D) and correct (E); the import needs"},
    {"both forms of the question",
     {{"question", "question1", "question2", "answer1", "answer2", "answer3", "answer4",
       "correct"}},
     {},
     1,
     1,
     7,
     "row 1: the header row names both question and question1/question2"},
    {"a column named twice, as its own name and a spelling",
     {{"question", "answer1", "answer2", "answer3", "answer4", "correct", "Answer 1"}},
     {},
     1,
     1,
     5,
     "row 1: columns B and G are both named answer1"},
    {"a header read as one column, its name cut at 40 bytes with how many more",
     {{"question;answer1;answer2;answer3;answer4;correct"}},
     {},
     0,
     1,
     std::nullopt,
     "row 1: the header row has no column question (or question1 and question2), answer1, "
     "answer2, answer3, answer4 and correct; it has question;answer1;answer2;answer3;answer4... "
     "(8 more bytes) (A, left alone); the import needs"},
    // A cell of megabytes is compared by its first characters, and named cut.
    {"a header cell of 10 MB beside a header row that lacks a column",
     {{"question" + std::string(10 << 20, 'x'), "answer1", "answer2", "answer3", "answer4",
       "correct"}},
     {},
     0,
     1,
     std::nullopt,
     "row 1: the header row has no column question (or question1 and question2); it has "
     "questionxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx... (10485728 more bytes) (A, left alone), "
     "answer1 (B)"},
    {"a header cell of 10 MB of blanks after its name names the column",
     {{"Question" + std::string(10 << 20, ' ') + "_", "answer1", "answer2", "answer3", "answer4",
       "correct"}},
     {},
     1,
     1,
     5,
     ""},
    {"no row names a column: the fullest is judged, and said to be a guess",
     {{"Title"}, Blank},
     {},
     0,
     2,
     std::nullopt,
     "row 2, the fullest of the first rows (none of which names a column the import reads), "
     "taken for the header row, has no column question"},
    {"the header row is looked for among the first ten rows with something in them",
     {Blank, Blank, Blank, Blank, Blank, {}, Blank, Blank, Blank, Blank, Blank, Named},
     {},
     11,
     1,
     std::nullopt,
     "row 1, the fullest of the first rows"},
    {"no row with anything in it",
     {{}, {"", "\t"}},
     {},
     0,
     0,
     std::nullopt,
     "no header row: the first row names the columns"},
};

// Feeds the rows one at a time, as a reader of the table would, and notes the row at which AddRow
// gave its answer. The last checks depend on one another: the start of the reason, then whether
// there is one at all, then the place of the correct column if there is none.
TEST(HeaderSearch, FindsTheHeaderRowOrSaysWhyNot) {
  for (const HeaderCase& test : Cases) {
    SCOPED_TRACE(test.why);
    HeaderSearch search(test.columns);
    std::optional<TableHeader> found;
    std::int64_t judgedAfter = 0;
    // Stops at the first header returned, so rows after it are never handed over; judgedAfter
    // stays 0 when the loop runs out of rows instead.
    for (std::size_t at = 0; at < test.rows.size() && !found; ++at) {
      auto row = static_cast<std::int64_t>(at + 1);
      // Row number and line number are the same here, which is why the title notes in the cases
      // give no line.
      found = search.AddRow(row, row, test.rows[at]);
      if (found) judgedAfter = row;
    }
    // Finish is asked only when no row settled the search. It judges the best row seen, or gives a
    // header with row 0 when there was none.
    TableHeader header = found ? *found : search.Finish();
    EXPECT_EQ(judgedAfter, test.judgedAfter);
    EXPECT_EQ(header.row, test.headerRow);
    std::string reason = header.reasons.empty() ? std::string() : header.reasons.front();
    // The actual reason is cut to the expected length before comparing. With an empty expectation
    // both sides are empty and this line passes whatever the reason is; the next check catches an
    // unexpected reason.
    EXPECT_EQ(reason.substr(0, std::string(test.reason).size()), test.reason) << reason;
    EXPECT_EQ(reason.empty(), std::string(test.reason).empty());
    EXPECT_EQ(header.titleNote, test.note);
    EXPECT_EQ(header.rightAndWrong, test.rightAndWrong);
    // A header with reasons against it may have no correct column, so the place is compared only
    // for one that was accepted.
    if (header.reasons.empty()) {
      EXPECT_EQ(header.places[CorrectColumn], test.correctAt);
    }
  }
}

TEST(HeaderSearch, NamesTheHeaderRowByItsLineAfterAFieldOfSeveralLines) {
  HeaderSearch search({});
  // A lone cell that names no column settles nothing, so AddRow returns no header and the row is
  // kept as a possible title.
  EXPECT_FALSE(search.AddRow(1, 1, {"Quiz"}));
  std::optional<TableHeader> header = search.AddRow(2, 4, Named);
  // Ends the test when there is no header, since the lines below read through the optional.
  ASSERT_TRUE(header);
  EXPECT_EQ(header->line, 4);
  EXPECT_EQ(header->width, Named.size());
  EXPECT_EQ(header->titleNote, "row 1 above the header row (row 2 (line 4)) skipped, as a title");
}

// Three names in one field, with tabs between them, are what a tab-separated file looks like when
// it is read with another separator. No column is recognised, so AddRow waits and Finish gives the
// single reason.
TEST(HeaderSearch, TellsTheSeparatorAHeaderOfOneColumnHolds) {
  HeaderSearch search({});
  EXPECT_FALSE(search.AddRow(1, 1, {"question\tanswer1\tanswer2"}));
  TableHeader header = search.Finish();
  ASSERT_EQ(header.reasons.size(), 1U);
  // Searched for inside the reason, not at its start, because this hint follows the list of
  // lacking columns.
  EXPECT_NE(header.reasons.front().find(
                "; the header row was read as one column, which holds tabs: the file is "
                "probably separated by them, so give --separator tab"),
            std::string::npos);
}

}  // namespace
