// SPDX-License-Identifier: MIT
// --csv and --xlsx in the operator's shape: one question column, the correct
// answer as a letter, a byte-order mark for Excel; and -o, which keeps a
// master sheet with columns of its own unless --force is given.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/dump_test_support.h"

namespace {

// Exports small databases with --csv and --xlsx and checks the files, the messages and the exit
// status. The first test takes each export on through --import and the compiler, back to the bytes
// it began with. The second holds the warnings about single cells to exact text. The third exports
// over a file that is already there, and expects either a replacement or a refusal that leaves the
// file alone until --force is added. The helper here loads real workbooks as bytes for that third
// test.
std::string Fixture(const std::string& name) {
  // Binary mode keeps the workbook's bytes exact. A missing fixture raises no error here: it comes
  // back as an empty string.
  std::ifstream in(std::string(TOVCOMP_FIXTURES) + "/workbooks/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Both second question lines are empty, so one question column can hold them. Record 1's correct
// answer 2 can become B, as no answer there reads "B"; record 2's 1 becomes A, which is no
// answer's text either.
const std::string Database =
    MakeRecord(1, {"Who hit 755?", "", "Ruth", "Aaron", "Mays", "Bonds", "2"}) +
    MakeRecord(2, {"Q2", "", "B", "x", "y", "z", "1"});  // "B" an answer, A still one way

// The literal CSV pins the shape, and the trip back proves that the shape loses nothing. In the
// second row, answer 2 would be the letter B, but answer 3 is the text "B", so the export keeps
// the number 2.
TEST(TableExport, WritesTheOperatorsShapeAndImportsBackTheSameSource) {
  struct Shape {
    const char* why;
    std::vector<std::string> args;  // beside --csv DB -o out.csv
    std::string database;
    std::string csv;     // written out by hand
    // Compared whole, so an empty string demands that nothing is said.
    const char* errors;  // standard error
  };
  // clang-format off
  const Shape Shapes[] = {
      {"one question column, letters and a byte-order mark",
       {"--one-question-column", "--correct-letters", "--bom"},
       Database,
       "\xEF\xBB\xBF"                                        // the mark Excel looks for
       "question,answer1,answer2,answer3,answer4,correct\r\n"  // one question column
       "Who hit 755?,Ruth,Aaron,Mays,Bonds,B\r\n"            // 2 as B
       "Q2,B,x,y,z,A\r\n",                                   // 1 as A
       ""},
      {"a letter that is another answer's text stays a number",
       {"--correct-letters"},
       MakeRecord(1, {"Q", "", "x", "y", "B", "z", "2"}),
       "question1,question2,answer1,answer2,answer3,answer4,correct\r\n"
       "Q,,x,y,B,z,2\r\n",
       ""},
      {"lines that do not wrap back from one cell keep the two columns, and say so",
       {"--one-question-column"},
       Database + MakeRecord(3, {"Short", "second", "a", "b", "c", "d", "3"}),
       "question1,question2,answer1,answer2,answer3,answer4,correct\r\n"
       "Who hit 755?,,Ruth,Aaron,Mays,Bonds,2\r\n"
       "Q2,,B,x,y,z,1\r\n"
       "Short,second,a,b,c,d,3\r\n",
       "tovdump: DB: record 3: its two question lines do not wrap back the same from one cell, so "
       "the questions are written as question1 and question2\n"},
  };
  // clang-format on
  for (const Shape& c : Shapes) {
    SCOPED_TRACE(c.why);
    ScratchFolder folder;
    folder.Write("DB", c.database);
    std::vector<std::string> csv{"--csv", "DB", "-o", "out.csv"};
    csv.insert(csv.end(), c.args.begin(), c.args.end());
    CommandResult run = RunTovdump(csv, folder.Path());
    // Falling back to two question columns is a notice, not a failure: the third row also ends
    // with status 0.
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, c.errors);
    EXPECT_EQ(folder.Read("out.csv"), c.csv);
    // The CSV and the workbook in the same shape import back to the same database.
    std::vector<std::string> xlsx{"--xlsx", "DB", "-o", "out.xlsx"};
    for (const std::string& arg : c.args) {
      // The byte-order mark concerns the CSV's text, so the workbook is made with the other
      // options alone.
      if (arg != "--bom") xlsx.push_back(arg);
    }
    ASSERT_EQ(RunTovdump(xlsx, folder.Path()).status, 0);
    for (const char* form : {"out.csv", "out.xlsx"}) {
      SCOPED_TRACE(form);
      CommandResult back = RunTovdump({"--import", form, "-o", "BACK.TXT"}, folder.Path());
      // Must stop on failure: both forms import to BACK.TXT, so after a failed second import the
      // source made from out.csv could be compared instead.
      ASSERT_EQ(back.status, 0) << back.errors;
      EXPECT_EQ(CompileWithTovcomp(folder, folder.Read("BACK.TXT")), c.database);
    }
  }
}

// The cells a spreadsheet changes on opening a CSV are named on standard
// error, and written as they are.
TEST(TableExport, CsvNamesTheCellsASpreadsheetChanges) {
  ScratchFolder folder;
  // Record 1 has one cell for each kind of change: leading zeros, a date, scientific form and a
  // formula. In record 2, 1974 and 3.5 are plain numbers and must draw no warning.
  folder.Write("DB", MakeRecord(1, {"Bond?", "", "007", "1/3", "1e5", "=2+2", "1"}) +
                         MakeRecord(2, {"Plain", "", "1974", "3.5", "a", "b", "2"}));
  CommandResult run = RunTovdump({"--csv", "DB", "-o", "out.csv"}, folder.Path());
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(folder.Read("out.csv"),
            "question1,question2,answer1,answer2,answer3,answer4,correct\r\n"
            "Bond?,,007,1/3,1e5,=2+2,1\r\n"
            "Plain,,1974,3.5,a,b,2\r\n");
  // Rows count the header as row 1, so record 1 is row 2; answer1 is column C, after the two
  // question columns.
  EXPECT_EQ(run.errors,
            "tovdump: out.csv: row 2, column C (answer1): \"007\": a spreadsheet opening the CSV "
            "reads it as a number and drops its leading zeros\n"
            "tovdump: out.csv: row 2, column D (answer2): \"1/3\": a spreadsheet opening the CSV "
            "reads it as a date\n"
            "tovdump: out.csv: row 2, column E (answer3): \"1e5\": a spreadsheet opening the CSV "
            "reads it as a number in scientific form\n"
            "tovdump: out.csv: row 2, column F (answer4): \"=2+2\": a spreadsheet opening the CSV "
            "runs it as a formula (=, +, - or @ first)\n"
            "tovdump: out.csv: 4 cells written as they are, which a spreadsheet changes on "
            "opening the CSV; --xlsx writes a workbook that keeps them\n");
  CommandResult xlsx = RunTovdump({"--xlsx", "DB", "-o", "out.xlsx"}, folder.Path());
  EXPECT_EQ(xlsx.errors, "") << "a workbook of text cells keeps them";
}

// A sheet with columns of the operator's own is not replaced without
// --force; one with the export's columns alone is.
TEST(TableExport, KeepsAMasterSheetUnlessForced) {
  // The refusal is text to look for within standard error, so a row may give the whole message or
  // just the part that matters. It is dereferenced to test for empty, so it must be "" and not
  // null.
  struct Master {
    const char* why;
    const char* name;
    std::string content;
    const char* mode;
    const char* refusal;  // empty: replaced
  };
  // Column letters count from the sheet's first column: Notes is the eighth in the first row, so
  // H. The last row's text starts its list at Wrong 1, which shows that Question and Correct
  // Answer are not counted as lost.
  const Master Masters[] = {
      {"a CSV with columns of its own", "bank.csv",
       "Category,question,Answer A,Answer B,Answer C,Answer D,Key,Notes\r\nx,Q,a,b,c,d,A,n\r\n",
       "--csv",
       "tovdump: bank.csv: holds columns that the export does not write, which replacing it "
       "would lose: Category (A) and Notes (H); export to a name of its own, or give --force to "
       "replace it; nothing written\n"},
      {"a workbook with a Notes column, by its content", "bank.xlsx", Fixture("bank.xlsx"),
       "--xlsx",
       "tovdump: bank.xlsx: holds a column that the export does not write, which replacing it "
       "would lose: Notes (G); export to a name of its own, or give --force to replace it; "
       "nothing written\n"},
      {"an OpenDocument workbook under a .csv name", "bank.csv", Fixture("bank.ods"), "--csv",
       "Notes (G)"},
      {"a title row above the header is no column", "bank.csv",
       "Baseball quiz\r\nquestion,answer1,answer2,answer3,answer4,correct\r\n", "--csv", ""},
      {"an earlier export", "bank.csv",
       "question1,question2,answer1,answer2,answer3,answer4,correct\r\n", "--csv", ""},
      {"a file of another kind", "bank.txt", "Category,Notes\r\n", "--csv", ""},
      {"a right answer beside wrong ones, which the export writes as answers 1 to 4", "bank.csv",
       "Question,Correct Answer,Wrong 1,Wrong 2,Wrong 3\r\nQ,r,w,x,y\r\n", "--csv",
       "would lose: Wrong 1 (C), Wrong 2 (D) and Wrong 3 (E)"},
  };
  for (const Master& c : Masters) {
    SCOPED_TRACE(c.why);
    ScratchFolder folder;
    folder.Write("DB", Database);
    folder.Write(c.name, c.content);
    // The output name is that of the file just written, so the export meets the existing sheet.
    CommandResult run = RunTovdump({c.mode, "DB", "-o", c.name}, folder.Path());
    if (*c.refusal == '\0') {
      EXPECT_EQ(run.status, 0) << run.errors;
      // Different bytes are enough to show the replacement; the first test covers what an export
      // contains.
      EXPECT_NE(folder.Read(c.name), c.content);
      continue;
    }
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find(c.refusal), std::string::npos) << run.errors;
    EXPECT_EQ(folder.Read(c.name), c.content) << "the master sheet is kept";
    // Runs in the same folder with the kept sheet still in place, so --force is the only
    // difference from the refused run.
    CommandResult forced = RunTovdump({c.mode, "DB", "-o", c.name, "--force"}, folder.Path());
    EXPECT_EQ(forced.status, 0) << forced.errors;
    EXPECT_NE(folder.Read(c.name), c.content);
  }
}

}  // namespace
