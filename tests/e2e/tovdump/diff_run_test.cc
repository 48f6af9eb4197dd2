// SPDX-License-Identifier: MIT
// --diff as the operator runs it: a readable report, JSON for tools, and
// diff's statuses.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/dump_test_support.h"

namespace {

TEST(DiffProgram, ReportsThreeEditsInAFewLines) {
  ScratchFolder folder;
  Bank before = MakeBank(30);
  Bank after = before;
  after.insert(after.begin() + 2, {"Who hit 755?", "", "Ruth", "Aaron", "Mays", "Bonds", "2"});
  after.erase(after.begin() + 20);
  after[10][3] =
      "Montr\x82"
      "al";
  folder.Write("OLDDATA", Image(before));
  folder.Write("TOVRANE.DAT", Image(after));
  CommandResult run = RunTovdump({"--diff", "OLDDATA", "TOVRANE.DAT"}, folder.Path());
  EXPECT_EQ(run.status, 1) << run.errors;
  EXPECT_EQ(run.output,
            "OLDDATA -> TOVRANE.DAT: 30 questions -> 30 questions\n"
            "removed: question 20: \"Q20\"\n"
            "added: question 3: \"Who hit 755?\"\n"
            "changed: question 11 (was 10): \"Q10\"\n"
            "  answer 2: \"b\" -> \"Montréal\"\n"
            "renumbered: questions 3 to 9 are now 4 to 10\n"
            "renumbered: questions 11 to 19 are now 12 to 20\n"
            "1 removed, 1 added, 1 changed, 16 renumbered\n");
  CommandResult json = RunTovdump({"--diff", "--json", "OLDDATA", "TOVRANE.DAT"}, folder.Path());
  EXPECT_EQ(json.status, 1);
  EXPECT_NE(json.output.find("\"changed\": [\n  {\"number\": 11, \"old_number\": 10, \"question\": "
                             "[\"Q10\", \"\"], \"fields\": [{\"field\": \"answer 2\", \"old\": "
                             "\"b\", \"new\": \"Montréal\"}]}\n],"),
            std::string::npos)
      << json.output;
  CommandResult bytes =
      RunTovdump({"--diff", "--json", "--bytes", "OLDDATA", "TOVRANE.DAT"}, folder.Path());
  EXPECT_NE(bytes.output.find("\"new\": \"Montr\\u0082al\"}"), std::string::npos)
      << "the byte form: each byte one code point";
  EXPECT_NE(json.output.find("{\"old_number\": 3, \"number\": 4}"), std::string::npos);
}

// A run of renumbered questions is one line only where both their old and
// their new numbers run on: questions added at the top and in the middle
// split the old run, questions removed the new.
TEST(DiffProgram, JoinsARunOfRenumberedQuestionsOnlyWhereBothNumbersRunOn) {
  const std::vector<std::string> added{"An added question?", "", "a", "b", "c", "d", "1"};
  struct Case {
    const char* what;
    std::vector<int> after;  // each question's place in the old bank, 0 for one added
    std::string renumbered;
  };
  const Case cases[] = {
      {"one added at the top, one after the second",
       {0, 1, 2, 0, 3, 4},
       "renumbered: questions 1 to 2 are now 2 to 3\n"
       "renumbered: questions 3 to 4 are now 5 to 6\n"},
      {"two added at the top, the second removed",
       {0, 0, 1, 3},
       "renumbered: question 1 is now 3\n"
       "renumbered: question 3 is now 4\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    Bank before = MakeBank(4);
    Bank after;
    int fresh = 0;
    for (int place : c.after) {
      after.push_back(place == 0 ? added : before[static_cast<std::size_t>(place - 1)]);
      if (place == 0) after.back()[0] += " " + std::to_string(++fresh);
    }
    folder.Write("OLDDATA", Image(before));
    folder.Write("TOVRANE.DAT", Image(after));
    CommandResult run = RunTovdump({"--diff", "OLDDATA", "TOVRANE.DAT"}, folder.Path());
    EXPECT_EQ(run.status, 1) << run.errors;
    std::size_t start = run.output.find("renumbered: ");
    std::size_t end = run.output.rfind('\n', run.output.size() - 2);
    ASSERT_NE(start, std::string::npos) << run.output;
    EXPECT_EQ(run.output.substr(start, end + 1 - start), c.renumbered) << run.output;
  }
}

TEST(DiffProgram, StatusesAreThoseOfDiff) {
  ScratchFolder folder;
  folder.Write("A", Image(MakeBank(3)));
  folder.Write("B", Image(MakeBank(3)));
  folder.Write("PART", Image(MakeBank(3)).substr(0, 700));
  CommandResult same = RunTovdump({"--diff", "A", "B"}, folder.Path());
  EXPECT_EQ(same.status, 0);
  EXPECT_EQ(same.output,
            "A -> B: 3 questions -> 3 questions\nthe same questions, in the same order\n");
  CommandResult trouble = RunTovdump({"--diff", "A", "PART"}, folder.Path());
  EXPECT_EQ(trouble.status, 2);
  EXPECT_EQ(trouble.output, "");
  EXPECT_EQ(trouble.errors,
            "tovdump: PART: offset 654: the last 46 bytes make no whole record (records are 327 "
            "bytes)\n"
            "tovdump: PART: is not a sound database, so it cannot be compared (see tovdump "
            "--check)\n");
  EXPECT_EQ(RunTovdump({"--diff", "A", "MISSING"}, folder.Path()).status, 2);
  CommandResult piped =
      RunCommand({TOVDUMP_BINARY, "--diff", "A", "-"}, folder.Path(), Image(MakeBank(2)));
  EXPECT_EQ(piped.status, 1);
  EXPECT_NE(piped.output.find("A -> standard input: 3 questions -> 2 questions"),
            std::string::npos);
}

// The sides --diff takes, told by their content: each compiled as a run would
// compile it, so a database, a source and a spreadsheet of the same
// questions are the same records. TOVRANE.DAT holds two questions; each
// edited form changes an answer of the first, adds a question before the
// second, and spells "Montréal" as the game shows it.
TEST(DiffProgram, ComparesTheRecordsOfEachKindOfSide) {
  ScratchFolder folder;
  folder.Write("TOVRANE.DAT",
               MakeRecord(1, {"Who hit 755?", "", "Ruth", "Aaron", "Mays", "Bonds", "2"}) +
                   MakeRecord(2, {"Who was the Babe?", "", "Ruth", "Cobb", "Mays", "Bonds", "1"}));
  folder.Write("EDITED.DAT",
               MakeRecord(1, {"Who hit 755?", "", "Ruth", "Aaron", "Mays", "Barry Bonds", "2"}) +
                   MakeRecord(2, {"Who stole 1406 bases?", "", "Henderson", "Brock",
                                  "Raines of Montr\x82"
                                  "al",
                                  "Wills", "1"}) +
                   MakeRecord(3, {"Who was the Babe?", "", "Ruth", "Cobb", "Mays", "Bonds", "1"}));
  const std::string source =
      "Who hit 755?\r\n\r\nRuth\r\nAaron\r\nMays\r\nBarry Bonds\r\n2\r\n"
      "Who stole 1406 bases?\r\n\r\nHenderson\r\nBrock\r\nRaines of Montr\x82"
      "al\r\nWills\r\n1\r\n"
      "Who was the Babe?\r\n\r\nRuth\r\nCobb\r\nMays\r\nBonds\r\n1\r\n";
  folder.Write("BASEBALL.TXT", source);
  const std::string csv =
      "question,answer1,answer2,answer3,answer4,correct\n"
      "Who hit 755?,Ruth,Aaron,Mays,Barry Bonds,2\n"
      "Who stole 1406 bases?,Henderson,Brock,Raines of Montréal,Wills,A\n"
      "Who was the Babe?,Ruth,Cobb,Mays,Bonds,1\n";
  folder.Write("questions.csv", csv);
  // Tabs between the cells, under a name that says nothing of them.
  folder.Write("questions.tab.txt",
               "Question\tAnswer1\tAnswer2\tAnswer3\tAnswer4\tCorrect\n"
               "Who hit 755?\tRuth\tAaron\tMays\tBarry Bonds\t2\n"
               "Who stole 1406 bases?\tHenderson\tBrock\tRaines of Montréal\tWills\t1\n"
               "Who was the Babe?\tRuth\tCobb\tMays\tBonds\t1\n");
  // Tabs between the cells under a title row, which hides the header from
  // a look at the first line: told by its name, .tab.
  folder.Write("questions.tab",
               "Baseball, as we ask it\n\n"
               "Question\tAnswer1\tAnswer2\tAnswer3\tAnswer4\tCorrect\n"
               "Who hit 755?\tRuth\tAaron\tMays\tBarry Bonds\t2\n"
               "Who stole 1406 bases?\tHenderson\tBrock\tRaines of Montréal\tWills\t1\n"
               "Who was the Babe?\tRuth\tCobb\tMays\tBonds\t1\n");
  // A Moodle XML bank, told by its name, .xml; one question text in HTML.
  auto moodle = [](const std::string& text, const std::string& format, int correct,
                   const std::vector<std::string>& answers) {
    std::string question =
        "<question type=\"multichoice\"><name><text>n</text></name>"
        "<questiontext format=\"" +
        format + "\"><text>" + text + "</text></questiontext>";
    for (int at = 0; at < 4; ++at) {
      question += "<answer fraction=\"" + std::string(at + 1 == correct ? "100" : "0") +
                  "\"><text>" + answers[static_cast<std::size_t>(at)] + "</text></answer>";
    }
    return question + "</question>\n";
  };
  folder.Write(
      "questions.xml",
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n" +
          moodle("Who hit 755?", "plain_text", 2, {"Ruth", "Aaron", "Mays", "Barry Bonds"}) +
          moodle("<![CDATA[<p>Who stole 1406 bases?</p>]]>", "html", 1,
                 {"Henderson", "Brock", "Raines of Montréal", "Wills"}) +
          moodle("Who was the Babe?", "plain_text", 1, {"Ruth", "Cobb", "Mays", "Bonds"}) +
          "</quiz>\n");
  // A quiz platform's GIFT bank, told by its name.
  folder.Write("questions.gift",
               "Who hit 755? {~Ruth =Aaron ~Mays ~Barry Bonds}\n\n"
               "Who stole 1406 bases? {=Henderson ~Brock ~Raines of Montréal ~Wills}\n\n"
               "Who was the Babe? {=Ruth ~Cobb ~Mays ~Bonds}\n");
  // An answer longer than its 45 bytes: the record keeps what a compile keeps.
  folder.Write("LONG.TXT", "Who hit 755?\r\n\r\nRuth\r\nAaron\r\nMays\r\n" + std::string(45, 'x') +
                               " and the rest\r\n2\r\n");
  folder.Write("LONG.DAT", MakeRecord(1, {"Who hit 755?", "", "Ruth", "Aaron", "Mays",
                                          std::string(45, 'x'), "2"}));
  // The workbooks LibreOffice saved (tests/fixtures/workbooks), against their
  // questions written as a source by hand, its first answer 4 edited.
  for (const char* name : {"bank.xlsx", "bank.ods", "bank.xls"}) {
    std::ifstream in(std::string(TOVCOMP_FIXTURES) + "/workbooks/" + name, std::ios::binary);
    folder.Write(name, std::string(std::istreambuf_iterator<char>(in), {}));
  }
  folder.Write("BANK.TXT",
               "Who hit 755 home runs?\r\n\r\nRuth\r\nAaron\r\nMays\r\nBarry Bonds\r\n2\r\n"
               "Aaron's record year, and a batting average?\r\n\r\n1974\r\n3.5\r\n4\r\n"
               "Montr\x82"
               "al \xAB\r\n1\r\n"
               "First line of two\r\nsecond line\r\n007\r\n1/2\r\n2,130\r\ntwo  spaces\r\n3\r\n");
  const std::string workbookEdit =
      "changed: question 1: \"Who hit 755 home runs?\"\n"
      "  answer 4: \"Barry Bonds\" -> \"Bonds\"\n"
      "0 removed, 0 added, 1 changed, 0 renumbered\n";
  folder.Write("SHORT.TXT", "Who hit 755?\r\n\r\nRuth\r\nAaron\r\n");
  folder.Write("bad.csv",
               "question,answer1,answer2,answer3,answer4,correct\n"
               "Who hit 755?,Ruth,Aaron,Mays,Bonds,5\n");
  const std::string edits =
      "added: question 2: \"Who stole 1406 bases?\"\n"
      "changed: question 1: \"Who hit 755?\"\n"
      "  answer 4: \"Bonds\" -> \"Barry Bonds\"\n"
      "renumbered: question 2 is now 3\n"
      "0 removed, 1 added, 1 changed, 1 renumbered\n";
  const std::string added =
      "added: question 1: \"Who hit 755?\"\n"
      "added: question 2: \"Who stole 1406 bases?\"\n"
      "added: question 3: \"Who was the Babe?\"\n"
      "0 removed, 3 added, 0 changed, 0 renumbered\n";
  const std::string same = "the same questions, in the same order\n";
  struct Case {
    std::vector<std::string> args;  // after --diff
    std::string input;              // standard input
    int status;
    std::string output;
    std::string errors;  // a part of standard error; empty: none at all
  };
  // clang-format off
  const Case cases[] = {
      // Two databases, as after a run.
      {{"TOVRANE.DAT", "EDITED.DAT"},
       "",
       1,
       "TOVRANE.DAT -> EDITED.DAT: 2 questions -> 3 questions\n" + edits,
       ""},
      // The edited source, before the run.
      {{"TOVRANE.DAT", "BASEBALL.TXT"},
       "",
       1,
       "TOVRANE.DAT -> BASEBALL.TXT: 2 questions -> 3 questions\n" + edits,
       ""},
      // The edited spreadsheet, read by the import's rules (A for the first answer, UTF-8).
      {{"TOVRANE.DAT", "questions.csv"},
       "",
       1,
       "TOVRANE.DAT -> questions.csv: 2 questions -> 3 questions\n" + edits,
       ""},
      // A TSV told by its header row, not its name.
      {{"TOVRANE.DAT", "questions.tab.txt"},
       "",
       1,
       "TOVRANE.DAT -> questions.tab.txt: 2 questions -> 3 questions\n" + edits,
       ""},
      {{"TOVRANE.DAT", "questions.tab"},
       "",
       1,
       "TOVRANE.DAT -> questions.tab: 2 questions -> 3 questions\n" + edits,
       ""},
      // A bank, read as the import reads it.
      {{"TOVRANE.DAT", "questions.xml"}, "", 1,
       "TOVRANE.DAT -> questions.xml: 2 questions -> 3 questions\n" + edits, ""},
      {{"TOVRANE.DAT", "questions.gift"}, "", 1,
       "TOVRANE.DAT -> questions.gift: 2 questions -> 3 questions\n" + edits, ""},
      // A spreadsheet on standard input, told by its content alone.
      {{"TOVRANE.DAT", "-"},
       csv,
       1,
       "TOVRANE.DAT -> standard input: 2 questions -> 3 questions\n" + edits,
       ""},
      // A source, a spreadsheet and a database of the same questions are the same records.
      {{"BASEBALL.TXT", "questions.csv"},
       "",
       0,
       "BASEBALL.TXT -> questions.csv: 3 questions -> 3 questions\n" + same,
       ""},
      {{"questions.csv", "EDITED.DAT"},
       "",
       0,
       "questions.csv -> EDITED.DAT: 3 questions -> 3 questions\n" + same,
       ""},
      // What a compile cuts is cut before the records are compared.
      {{"LONG.DAT", "LONG.TXT"},
       "",
       0,
       "LONG.DAT -> LONG.TXT: 1 question -> 1 question\n" + same,
       ""},
      // A workbook's first sheet, read as the import reads it: .xlsx and .ods alike.
      {{"BANK.TXT", "bank.xlsx"},
       "",
       1,
       "BANK.TXT -> bank.xlsx: 3 questions -> 3 questions\n" + workbookEdit,
       ""},
      {{"BANK.TXT", "bank.ods"},
       "",
       1,
       "BANK.TXT -> bank.ods: 3 questions -> 3 questions\n" + workbookEdit,
       ""},
      // The older Excel format is refused as the import refuses it.
      {{"BANK.TXT", "bank.xls"},
       "",
       2,
       "",
       "tovdump: bank.xls: is in the older Excel format (.xls), which the import does not read; "
       "save it as an Excel Workbook (.xlsx) or an OpenDocument Spreadsheet (.ods)\n"},
      // The first round: no database yet.
      {{"--new-file", "NONE.DAT", "BASEBALL.TXT"},
       "",
       1,
       "NONE.DAT -> BASEBALL.TXT: 0 questions -> 3 questions\n" + added,
       ""},
      // A missing NEW is every question removed.
      {{"--new-file", "TOVRANE.DAT", "GONE.csv"},
       "",
       1,
       "TOVRANE.DAT -> GONE.csv: 2 questions -> 0 questions\n"
       "removed: question 1: \"Who hit 755?\"\n"
       "removed: question 2: \"Who was the Babe?\"\n"
       "2 removed, 0 added, 0 changed, 0 renumbered\n",
       ""},
      // Without --new-file a missing side is trouble, and with it both missing are.
      {{"NONE.DAT", "BASEBALL.TXT"}, "", 2, "", "tovdump: NONE.DAT: No such file or directory\n"},
      {{"--new-file", "NONE.DAT", "GONE.DAT"},
       "",
       2,
       "",
       "tovdump: NONE.DAT: no such file, nor GONE.DAT; --new-file takes one missing side as "
       "empty, not both\n"},
      // A source the compiler refuses, and a spreadsheet the import refuses, compare nothing.
      {{"TOVRANE.DAT", "SHORT.TXT"},
       "",
       2,
       "",
       "tovdump: SHORT.TXT: lines 1 to 4 make no whole question, so the compiler refuses the "
       "source (tovdump --lint tells more)\n"},
      {{"TOVRANE.DAT", "bad.csv"},
       "",
       2,
       "",
       "tovdump: bad.csv: is a file the import refuses, so it cannot be compared (see "
       "tovdump --import)\n"},
  };
  // clang-format on
  for (const Case& c : cases) {
    std::vector<std::string> argv{TOVDUMP_BINARY, "--diff"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    CommandResult run = RunCommand(argv, folder.Path(), c.input);
    std::string line = c.args[0] + " " + c.args[1];
    EXPECT_EQ(run.status, c.status) << line << "\n" << run.errors;
    EXPECT_EQ(run.output, c.output) << line;
    if (c.errors.empty()) {
      EXPECT_EQ(run.errors, "") << line;
    } else {
      EXPECT_TRUE(run.errors.ends_with(c.errors)) << line << "\n" << run.errors;
    }
  }
}

}  // namespace
