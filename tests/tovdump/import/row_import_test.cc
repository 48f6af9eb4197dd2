// SPDX-License-Identifier: MIT
#include "tovdump/import/row_import.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Row = std::vector<std::string>;

// A header row of question, answer1 to answer4 and correct, in columns A to F.
TableHeader ByPlaceHeader() {
  // The table's header is row 1, so the first row of data in the tests is row 2.
  TableHeader header;
  header.row = 1;
  header.line = 1;
  // The number of fields a row must have: one with 3 is refused with "3 fields, but the header row
  // has 6".
  header.width = 6;
  for (ImportColumn column : {QuestionColumn, Answer1Column, Answer2Column, Answer3Column,
                              Answer4Column, CorrectColumn}) {
    // Counts on answer1 to answer4 and correct having consecutive values in ImportColumn: answer1
    // gets 1, answer4 gets 4 and correct gets 5, which is column F. The question is set to 0
    // apart, so its own value does not matter.
    header.places[column] = column == QuestionColumn ? 0 : column - Answer1Column + 1;
  }
  return header;
}

// One row of data under ByPlaceHeader's columns. Either correct or reason is filled, never both,
// as a row becomes a question or is refused.
struct RowCase {
  const char* why;
  Row row;              // row 2 of the table
  const char* correct;  // the question's correct line; empty when it is refused
  const char* reason;   // the first reason against it; empty for none
};

// A correct cell may be a number, a letter or an answer's text, and is refused when two readings
// disagree. "A" beside the answers B, A, C, D means answer 1 as a letter and answer 2 as text. In
// the second case "d" is both the letter and the text of answer 4, so both readings agree and it
// passes.
const RowCase Cases[] = {
    {"correct by number", {"How many bases?", "3", "4", "5", "6", "2"}, "2", ""},
    {"correct by letter, either case", {"q", "a", "b", "c", "d", "d"}, "4", ""},
    {"correct by an answer's text", {"q", "Ruth", "Aaron", "Mays", "Bonds", "Mays"}, "3", ""},
    {"a place that is another answer's text",
     {"q", "B", "A", "C", "D", "A"},
     "",
     "row 2, column F (correct): \"A\" could be answer 1 (by its place) or answer 2 (by its "
     "text); write 1 for answer 1, or 2 for answer 2"},
    {"the text of two answers",
     {"q", "x", "x", "y", "z", "x"},
     "",
     "row 2, column F (correct): \"x\" is the text of answers 1 and 2 alike"},
    {"an empty correct cell",
     {"q", "a", "b", "c", "d", " "},
     "",
     "row 2, column F (correct): is empty; write 1 to 4"},
    {"fewer fields than the header row",
     {"q", "a", "b"},
     "",
     "row 2: 3 fields, but the header row has 6"},
    {"an answer longer than its field",
     {"q", std::string(46, 'a'), "b", "c", "d", "1"},
     "",
     "row 2, column B (answer1): "},
};

// Each case gets fresh questions and errors, which RowImport fills as its rows end. Both are read
// only after Finish, which may still change them.
TEST(RowImport, MakesEachRowAQuestionOrSaysWhyNot) {
  for (const RowCase& test : Cases) {
    SCOPED_TRACE(test.why);
    ImportedQuestions questions;
    ImportErrors errors;
    RowImport rows(ByPlaceHeader(), questions, errors, TablePlaces::RowsAndColumns, {});
    rows.StartRow(2, 2);
    for (const std::string& field : test.row) rows.AddField(field);
    // True for a refused row as well: a row's fault goes into errors and does not stop the import.
    EXPECT_TRUE(rows.EndRow());
    rows.Finish();
    std::string reason = errors.first.empty() ? std::string() : errors.first.front();
    EXPECT_EQ(reason.substr(0, std::string(test.reason).size()), test.reason) << reason;
    EXPECT_EQ(reason.empty(), std::string(test.reason).empty()) << reason;
    // A refused row must leave no question behind, not even a partial one. Being an assertion, it
    // also ends the test before a wrong count is read further.
    ASSERT_EQ(questions.size(), std::string(test.correct).empty() ? 0U : 1U);
    if (!questions.empty()) {
      // Lines count from 0, so 6 is the seventh and last of a question, its correct answer; a
      // letter or a text has become a number by then.
      EXPECT_EQ(questions.Line(0, 6), test.correct);
    }
  }
}

// The fields arrive as question, wrong1, correct, wrong2, wrong3, and the header's places sort
// them out. The right answer becomes answer 1, the wrong ones follow in order as answers 2 to 4,
// and the correct line is "1" although no cell says so.
TEST(RowImport, ARightAnswerBesideWrongOnesIsAnswerOne) {
  TableHeader header;
  header.row = 1;
  header.line = 1;
  header.width = 5;
  header.rightAndWrong = true;
  header.places[QuestionColumn] = 0;
  header.places[Wrong1Column] = 1;
  header.places[CorrectColumn] = 2;
  header.places[Wrong2Column] = 3;
  header.places[Wrong3Column] = 4;
  ImportedQuestions questions;
  ImportErrors errors;
  TableReading reading;
  // Lets the 0x01 at the end of the right answer stay in the question, where the group below
  // expects it.
  reading.keepControlBytes = true;
  RowImport rows(header, questions, errors, TablePlaces::Cells, reading);
  rows.StartRow(7, 7);
  for (std::string_view field : {"q", "w1", "right\x01", "w2", "w3"}) rows.AddField(field);
  EXPECT_TRUE(rows.EndRow());
  rows.Finish();
  ASSERT_EQ(questions.size(), 1U) << (errors.first.empty() ? "" : errors.first.front());
  EXPECT_EQ(questions.Group(0), (QuestionGroup{"q", "", "right\x01", "w1", "w2", "w3", "1"}));
  ImportedRows found = rows.TakeRows();
  // The number given to StartRow comes back for the question, so question 0 can be traced to row 7
  // of the table.
  EXPECT_EQ(found.rows, std::vector<std::int64_t>{7});
  EXPECT_EQ(found.cells, std::vector<std::string>{"\x01"});
}

// A column of 0 to 3 with a 0 among them counts from 0: one reason for the
// column in place of one for each 0, its rows taken back from the count.
TEST(RowImport, AColumnCountedFromZeroIsOneReason) {
  // The correct cells of rows 2 to 5 are 0, 3, 1 and 0. Rows 2 and 5 hold the zeros the reason
  // names, and the 3 with no 4 anywhere shows the count from 0.
  ImportedQuestions questions;
  ImportErrors errors;
  RowImport rows(ByPlaceHeader(), questions, errors, TablePlaces::RowsAndColumns, {});
  std::int64_t row = 2;
  for (const char* correct : {"0", "3", "1", "0"}) {
    rows.StartRow(row, row);
    for (const char* field : {"q", "a", "b", "c", "d"}) rows.AddField(field);
    rows.AddField(correct);
    EXPECT_TRUE(rows.EndRow());
    ++row;
  }
  // Whether a 4 ever turns up is known only after the last row, so the reason for the whole column
  // has to wait for Finish.
  rows.Finish();
  ASSERT_EQ(errors.first.size(), 1U);
  EXPECT_EQ(errors.count, 1U);
  EXPECT_EQ(errors.first.front(),
            "column F (correct) counts the answers from 0: it holds 0 to 3, never 4, and 0 in "
            "rows 2 and 5; give --correct-from-zero to read 0 as answer 1 and 3 as answer 4");
}

}  // namespace
