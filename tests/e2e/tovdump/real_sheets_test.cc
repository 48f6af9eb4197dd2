// SPDX-License-Identifier: MIT
// tovdump --import on trivia sheets as people make and share them: plain
// quotes inside unquoted fields, answers counted from 0, a right answer
// beside wrong ones, headers typed by hand or by a quiz site's template, and
// the oddities (empty and equal answers) that compile but are told, each
// case with the source written and every line said on standard error.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/dump_test_support.h"

namespace {

const std::string Header = "question,answer1,answer2,answer3,answer4,correct\r\n";

struct SheetCase {
  const char* why;
  const char* name;  // the input's file name
  std::string input;
  std::vector<std::string> args;  // more options
  int status;
  std::string source;  // written to OUT when the status is 0
  std::string errors;  // standard error, whole
};

// clang-format off
const SheetCase Cases[] = {
    // Plain quotes, as LibreOffice, gnumeric and Python's csv module read them.
    {"a quote inside a field that does not start with one is a character of it", "q.csv",
     Header + "The Latin phrase \"Magnum Opus\" means what?,Great work,Big job,Fine art,Opera,1\r\n"
               "Q,a,b,c,d,2\r\n"
               "He is 5'10\" tall?,yes,no,\"maybe \"\"so\"\"\",never,1\r\n", {}, 0,
     Source({"The Latin phrase \"Magnum Opus\" means what?", "", "Great work", "Big job",
             "Fine art", "Opera", "1"}) +
         Source({"Q", "", "a", "b", "c", "d", "2"}) +
         Source({"He is 5'10\" tall?", "", "yes", "no", "maybe \"so\"", "never", "1"}),
     "tovdump: q.csv: 2 fields hold a quote without starting with one (rows 2, 4), read as a "
     "character of the field, as spreadsheet programs read it\n"},
    {"a field that starts with a quote is still a quoted one", "q.csv",
     Header + "\"Say \"hi\",a,b,c,d,1\r\n", {}, 1, "",
     "tovdump: q.csv: line 2, column 7: only a separator or the row's end may follow a closing "
     "quote\ntovdump: q.csv: nothing written\n"},
    // A correct column counted from 0, as a program's list indices are.
    {"a correct column of 0 to 3 is refused in one reason that names the option", "q.csv",
     "Question,Correct,Answer 1,Answer 2,Answer 3,Answer 4\r\nQ1,0,a,b,c,d\r\nQ2,3,a,b,c,d\r\n"
     "Q3,1,a,b,c,d\r\nQ4,0,a,b,c,d\r\n", {}, 1, "",
     "tovdump: q.csv: column B (correct) counts the answers from 0: it holds 0 to 3, never 4, "
     "and 0 in rows 2 and 5; give --correct-from-zero to read 0 as answer 1 and 3 as answer 4\n"
     "tovdump: q.csv: nothing written\n"},
    {"--skip-unfit does not take the column's rows of 1 to 3, counted wrong, for the rest",
     "q.csv",
     "Question,Correct,Answer 1,Answer 2,Answer 3,Answer 4\r\nQ1,0,a,b,c,d\r\nQ2,3,a,b,c,d\r\n",
     {"--skip-unfit"}, 1, "",
     "tovdump: q.csv: column B (correct) counts the answers from 0: it holds 0 to 3, never 4, "
     "and 0 in row 2; give --correct-from-zero to read 0 as answer 1 and 3 as answer 4\n"
     "tovdump: q.csv: 1 question taken, 0 left out\n"
     "tovdump: q.csv: nothing written\n"},
    {"--correct-from-zero reads 0 as answer 1 and 3 as answer 4; letters and texts as ever",
     "q.csv",
     "Question,Correct,Answer 1,Answer 2,Answer 3,Answer 4\r\nQ1,0,a,b,c,d\r\nQ2,3,a,b,c,d\r\n"
     "Q3,B,a,b,c,d\r\nQ4,c,a,b,c,d\r\n", {"--correct-from-zero"}, 0,
     Source({"Q1", "", "a", "b", "c", "d", "1"}) + Source({"Q2", "", "a", "b", "c", "d", "4"}) +
         Source({"Q3", "", "a", "b", "c", "d", "2"}) + Source({"Q4", "", "a", "b", "c", "d", "3"}),
     ""},
    {"a column of 1 to 4 with a stray 0 is told row by row, as it is no count from 0", "q.csv",
     Header + "Q1,a,b,c,d,0\r\nQ2,a,b,c,d,4\r\n", {}, 1, "",
     "tovdump: q.csv: row 2, column F (correct): \"0\" names no answer; write 1 to 4, A to D, or "
     "the exact text of one of the answers\ntovdump: q.csv: nothing written\n"},
    {"with --correct-from-zero a 4 names no answer", "q.csv",
     Header + "Q1,a,b,c,d,0\r\nQ2,a,b,c,d,4\r\n", {"--correct-from-zero"}, 1, "",
     "tovdump: q.csv: row 3, column F (correct): \"4\" names no answer counted from 0, as "
     "--correct-from-zero reads the column; write 0 to 3\ntovdump: q.csv: nothing written\n"},
    // A right answer beside wrong ones, as trivia datasets and flash cards hold them.
    {"a right answer beside wrong ones is answer 1, then spread as --shuffle-answers does",
     "q.csv",
     "Question,Correct Answer,Incorrect Answer 1,Incorrect Answer 2,Incorrect Answer 3\r\n"
     "Q1,r1,w,x,y\r\nQ2,r2,w,x,y\r\nQ3,r3,w,x,y\r\nQ4,r4,w,x,y\r\n", {}, 0,
     Source({"Q1", "", "r1", "y", "x", "w", "1"}) + Source({"Q2", "", "x", "y", "w", "r2", "4"}) +
         Source({"Q3", "", "x", "y", "r3", "w", "3"}) + Source({"Q4", "", "x", "r4", "w", "y", "2"}),
     "tovdump: q.csv: the input gives each right answer first, in no order of its author's: the "
     "answers are spread over 1 to 4 as --shuffle-answers does (--keep-answer-order keeps the "
     "right answer at 1)\n"
     "tovdump: q.csv: answers shuffled with seed 1: 4 of 4 questions moved\n"
     "tovdump: q.csv: correct answers before: 1: 4, 2: 0, 3: 0, 4: 0; after: 1: 1, 2: 1, 3: 1, "
     "4: 1\n"},
    {"--keep-answer-order keeps the right answer first; Answer and Wrong 1 to 3 are the layout",
     "q.csv", "Question,Answer,Wrong 1,Wrong 2,Wrong 3\r\nQ1,r1,w,x,y\r\n",
     {"--keep-answer-order"}, 0, Source({"Q1", "", "r1", "w", "x", "y", "1"}), ""},
    {"a right answer's cell that is empty is refused", "q.csv",
     "Question,Right Answer,Distractor 1,Distractor 2,Distractor 3\r\nQ1,,w,x,y\r\n", {}, 1,
     "",
     "tovdump: q.csv: row 2, column B (correct): is empty; it holds the right answer's text\n"
     "tovdump: q.csv: nothing written\n"},
    {"--columns gives the layout under any headers", "q.csv",
     "Prompt,Good,Bad A,Bad B,Bad C\r\nQ1,r1,w,x,y\r\n",
     {"--columns", "question=Prompt,correct=Good,wrong1=Bad A,wrong2=Bad B,wrong3=Bad C",
      "--keep-answer-order"}, 0, Source({"Q1", "", "r1", "w", "x", "y", "1"}), ""},
    {"--columns refuses one header for two columns, naming both", "q.csv",
     "Question,right_answer,Wrong 1,Wrong 2,Wrong 3\r\nQ1,r1,w,x,y\r\n",
     {"--columns", "answer1=right_answer,correct=right_answer"}, 64, "",
     "tovdump: --columns names the header 'right_answer' for both answer1 and correct; a header "
     "is one column (for a right answer beside wrong ones, give correct=HEADER and wrong1 to "
     "wrong3)\nTry 'tovdump --help' for more information.\n"},
    // Headers as people type them, and a quiz site's template.
    {"Questions, A to D and Answer", "q.csv", "Questions,A,B,C,D,Answer\r\nQ1,a,b,c,d,C\r\n", {},
     0, Source({"Q1", "", "a", "b", "c", "d", "3"}), ""},
    {"a template's hints after a dash or in brackets, below rows of instructions", "q.csv",
     "Quiz template\r\nAdd questions below; keep the header row as it is\r\n"
     "Question - max 120 characters,Answer 1 - max 75 characters,Answer 2 - max 75 characters,"
     "Answer 3 - max 75 characters,Answer 4 - max 75 characters,Time limit (sec) - 5 10 20,"
     "Correct answer(s) - choose at least one\r\nQ1,a,b,c,d,20,2\r\n", {}, 0,
     Source({"Q1", "", "a", "b", "c", "d", "2"}),
     "tovdump: q.csv: rows 1 to 2 above the header row (row 3) skipped, as a title\n"},
    // Import templates as quiz platforms publish them (their header rows as
    // found in public code that writes them).
    {"a template of a right answer beside optional wrong ones, below its title", "q.csv",
     "Spreadsheet Import Template,,,,\r\nQuestion,Correct Answer,Incorrect Answer 1,"
     "Incorrect Answer 2 (Optional),Incorrect Answer 3 (Optional)\r\n2 + 2?,4,3,5,6\r\n",
     {"--keep-answer-order"}, 0, Source({"2 + 2?", "", "4", "3", "5", "6", "1"}),
     "tovdump: q.csv: row 1 above the header row (row 2) skipped, as a title\n"},
    {"a template with a numbered question, a time limit and Correct Answer(s)", "q.csv",
     "Question #,Question Text,Answer 1,Answer 2,Answer 3,Answer 4,Time Limit (sec),"
     "Correct Answer(s)\r\n1,Capital of France?,Rome,Paris,Oslo,Bern,20,2\r\n", {}, 0,
     Source({"Capital of France?", "", "Rome", "Paris", "Oslo", "Bern", "2"}), ""},
    // Oddities that compile, told by row.
    {"equal and empty answers and an empty question are noted, and compile", "q.csv",
     Header + "Q,007,7,7 ,x,1\r\nQ2,a,,c,,3\r\n,a,b,c,d,1\r\n", {}, 0,
     Source({"Q", "", "007", "7", "7", "x", "1"}) + Source({"Q2", "", "a", "", "c", "", "3"}) +
         Source({"", "", "a", "b", "c", "d", "1"}),
     "tovdump: q.csv: row 2: answer 3 is the same as answer 2: \"7\"\n"
     "tovdump: q.csv: row 3: answer 2 is empty\n"
     "tovdump: q.csv: row 3: answer 4 is empty\n"
     "tovdump: q.csv: row 4: the question is empty\n"},
};
// clang-format on

TEST(RealSheets, ImportAsTheirMakersMeantOrSayWhy) {
  for (const SheetCase& c : Cases) {
    SCOPED_TRACE(c.why);
    ScratchFolder folder;
    folder.Write(c.name, c.input);
    folder.Write("OUT", "the source from before");
    std::vector<std::string> args{"--import", c.name, "-o", "OUT"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CommandResult run = RunTovdump(args, folder.Path());
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, c.errors);
    EXPECT_EQ(folder.Read("OUT"), c.status == 0 ? c.source : "the source from before");
  }
}

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(TOVCOMP_FIXTURES) + "/sheets/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// An 816-row sheet with a quote inside 348 fields that do not start with
// one imports in one run, each field as Python's csv module reads it (the
// source beside it was written from that reading).
TEST(RealSheets, PlainQuotesReadAsPythonsCsvModuleReadsThem) {
  ScratchFolder folder;
  std::string sheet = Fixture("plain-quotes.csv");
  ASSERT_FALSE(sheet.empty());
  folder.Write("trivia.csv", sheet);
  CommandResult run = RunTovdump({"--import", "trivia.csv", "-o", "OUT"}, folder.Path());
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors,
            "tovdump: trivia.csv: 348 fields hold a quote without starting with one (rows 8, 15, "
            "22, 29, 36, ...), read as a character of the field, as spreadsheet programs read "
            "it\n");
  EXPECT_EQ(folder.Read("OUT"), Fixture("plain-quotes.txt"));
}

// Workbooks whose messages said something else than what happened: a
// formula openpyxl saved without its value was "damaged", and an empty first
// sheet was "no header row" with no word of the sheet read or the others;
// a date in a column of notes was refused when a title stood above the
// header row.
TEST(RealSheets, WorkbooksAreToldWhatHappened) {
  struct Told {
    const char* fixture;
    std::vector<std::string> args;
    int status;
    std::string errors;  // with the fixture's name for NAME
  };
  const std::string emptyFirst =
      "tovdump: NAME: its sheet Notes is empty; its other sheets are Questions, Old: give --sheet "
      "NAME to import one of them\ntovdump: NAME: nothing written\n";
  const Told cases[] = {
      {"formula-openpyxl.xlsx",
       {},
       1,
       "tovdump: NAME: cell F2: a formula saved without its value, as a program that writes "
       "workbooks saves one (openpyxl does); open the workbook in a spreadsheet program and save "
       "it, which saves each formula's value, or type the value in its place\n"
       "tovdump: NAME: nothing written\n"},
      {"empty-first-sheet.xlsx", {}, 1, emptyFirst},
      {"empty-first-sheet.ods", {}, 1, emptyFirst},
      {"empty-first-sheet.xlsx", {"--sheet", "Questions"}, 0, ""},
      {"empty-first-sheet.ods", {"--sheet", "Questions"}, 0, ""},
      // A date in a column of notes is no one's concern, below a title too.
      {"title-and-date.xlsx",
       {},
       0,
       "tovdump: NAME: rows 1 to 2 above the header row (row 3) skipped, as a title\n"},
  };
  for (const Told& c : cases) {
    SCOPED_TRACE(c.fixture);
    ScratchFolder folder;
    folder.Write(c.fixture, Fixture(c.fixture));
    std::vector<std::string> args{"--import", c.fixture, "-o", "OUT"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CommandResult run = RunTovdump(args, folder.Path());
    EXPECT_EQ(run.status, c.status);
    std::string errors = c.errors;
    for (std::size_t at = errors.find("NAME:"); at != std::string::npos;
         at = errors.find("NAME:", at)) {
      errors.replace(at, 4, c.fixture);
    }
    EXPECT_EQ(run.errors, errors);
    if (c.status == 0) {
      EXPECT_EQ(folder.Read("OUT"), Source({"How many bases?", "", "3", "4", "5", "6", "2"}));
    }
  }
}

// A table gnumeric saved as .txt, with ';' between its cells, is read as
// the table, as --lint sees it, where it was read as the seven-line format
// with errors about its "question line 2"; --format text still reads it so.
TEST(RealSheets, ATableSavedAsTxtIsReadAsTheTable) {
  ScratchFolder folder;
  folder.Write("bank.txt", Fixture("gnumeric-semicolons.txt"));
  CommandResult run = RunTovdump({"--import", "bank.txt", "-o", "OUT"}, folder.Path());
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors,
            "tovdump: bank.txt: read as a table: its first line is a header row with ';' between "
            "the cells (--format text reads it as the seven-line format)\n");
  EXPECT_EQ(folder.Read("OUT"),
            Source({"How many bases?", "", "3", "4", "5", "6", "2"}) +
                Source({"Who hit 755?", "", "Ruth", "Aaron", "Mays", "Bonds", "2"}));
  run = RunTovdump({"--import", "--format", "text", "bank.txt", "-o", "OUT"}, folder.Path());
  EXPECT_EQ(run.status, 1);
}

// A UTF-8 CSV that LibreOffice opened as Windows-1252 and saved: its
// byte-order mark became "ï»¿" before the first header and "é" became "Ã©".
// The first reason says so, and how to get the text back.
TEST(RealSheets, Utf8ReadAsWindows1252IsNamedAsSuch) {
  ScratchFolder folder;
  folder.Write("bank.csv", Fixture("utf8-opened-as-cp1252.csv"));
  CommandResult run = RunTovdump({"--import", "bank.csv", "-o", "OUT"}, folder.Path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors.substr(0, run.errors.find('\n')),
            "tovdump: bank.csv: line 1, column 1: \"ï»¿\" is a byte-order mark "
            "in UTF-8 read as Windows-1252, each of its bytes made a character; a spreadsheet "
            "program that opened a UTF-8 file as Windows-1252 saved it so: import the file it "
            "opened, or open that again choosing UTF-8 (Unicode) as its character set; iconv -f "
            "UTF-8 -t WINDOWS-1252 turns this one back");
  EXPECT_TRUE(run.errors.ends_with("; nothing written\n")) << run.errors;
}

}  // namespace
