// SPDX-License-Identifier: MIT
// tovdump --list as the operator reads it: a source compiled in memory, its
// database, and a spreadsheet's import piped in; for reading, and as stored,
// with the import's wrap and the compiler's cuts in view.
#include <gtest/gtest.h>

#include <string>

#include "support/dump_test_support.h"

namespace {

// Question 1's answer 2 is 47 bytes (the record keeps 45), its answer 3
// holds a tab and its first line a code page 437 é (0x82); question 2's
// answer 3 runs past the field in blanks alone, which lose nothing, and its
// correct answer "23" keeps its "2".
const std::string Source =
    "Where were the 1976 Summer Olympics held?\r\n"
    "\r\n"
    "Montr\x82"
    "al\r\n"
    "Toronto, which was never a host city, so far!!!\r\n"
    "Cal\tgary\r\n"
    "Vancouver\r\n"
    "1\r\n"
    "Who hit 755?\r\n"
    "(before 2007)\r\n"
    "Ruth\r\n"
    "Aaron\r\n"
    "Mays                                                  \r\n"
    "\r\n"
    "23\r\n";

TEST(ListRun, ShowsASourceForReadingAndAsStored) {
  ScratchFolder folder;
  folder.Write("BASEBALL.TXT", Source);
  CommandResult read = RunTovdump({"--list", "BASEBALL.TXT"}, folder.Path());
  EXPECT_EQ(read.status, 0) << read.errors;
  EXPECT_EQ(read.errors, "");
  EXPECT_EQ(read.output,
            "Question 1 (line 1)\n"
            "  Where were the 1976 Summer Olympics held?\n"
            "  * A  Montréal\n"
            "    B  Toronto, which was never a host city, so far!\n"  // as the record keeps it
            "    C  Cal○gary\n"  // the tab, as the game shows it
            "    D  Vancouver\n"
            "\n"
            "Question 2 (line 8)\n"
            "  Who hit 755?\n"
            "  (before 2007)\n"
            "    A  Ruth\n"
            "  * B  Aaron\n"
            "    C  Mays\n"
            "    D\n");  // an empty answer
  CommandResult stored = RunTovdump({"--list", "--as-stored", "BASEBALL.TXT"}, folder.Path());
  EXPECT_EQ(stored.status, 0) << stored.errors;
  EXPECT_EQ(stored.output,
            "Question 1 (line 1)\n"
            "      |Where were the 1976 Summer Olympics held?                               |\n"
            "      |                                                                        |\n"
            "  * A |Montréal                                     |\n"
            "    B |Toronto, which was never a host city, so far!| cut off: \"!!\"\n"
            "    C |Cal○gary                                     |\n"
            "    D |Vancouver                                    |\n"
            "  correct |1|\n"
            "\n"
            "Question 2 (line 8)\n"
            "      |Who hit 755?                                                            |\n"
            "      |(before 2007)                                                           |\n"
            "    A |Ruth                                         |\n"
            "  * B |Aaron                                        |\n"
            "    C |Mays                                         |\n"
            "    D |                                             |\n"
            "  correct |2| cut off: \"3\"\n");

  // The database compiled from it lists the same, found by number alone,
  // with nothing cut to show: the record is all there is.
  folder.Write("TOVRANE.DAT", CompileInProcess(folder, Source));
  CommandResult database = RunTovdump({"--list", "TOVRANE.DAT"}, folder.Path());
  EXPECT_EQ(database.status, 0) << database.errors;
  std::string fromSource = read.output;
  for (const char* origin : {" (line 1)", " (line 8)"}) {
    fromSource.erase(fromSource.find(origin), std::string(origin).size());
  }
  EXPECT_EQ(database.output, fromSource);
}

// The import's wrap of a long question, seen before any run: the import's
// source piped straight into the listing.
TEST(ListRun, ShowsTheImportsWrapThroughAPipe) {
  ScratchFolder folder;
  folder.Write("q.csv",
               "question,answer1,answer2,answer3,answer4,correct\r\n"
               "\"Which pitcher threw the only perfect game in a World Series, for the "
               "Yankees in 1956?\",Larsen,Ford,Turley,Sturdivant,A\r\n");
  CommandResult run = RunCommand(
      {"sh", "-c", "\"$0\" --import q.csv | \"$0\" --list --as-stored -", TOVDUMP_BINARY},
      folder.Path());
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.output,
            "Question 1 (line 1)\n"
            "      |Which pitcher threw the only perfect game in a World Series, for the    |\n"
            "      |Yankees in 1956?                                                        |\n"
            "  * A |Larsen                                       |\n"
            "    B |Ford                                         |\n"
            "    C |Turley                                       |\n"
            "    D |Sturdivant                                   |\n"
            "  correct |1|\n");
}

// A question's line is the one an editor shows: an LF inside a line of
// question 1 is a line end to an editor, so question 2 starts at its line 9.
TEST(ListRun, NamesTheLineAsAnEditorCountsIt) {
  ScratchFolder folder;
  folder.Write("BASEBALL.TXT",
               "Two\nlines\r\n\r\na\r\nb\r\nc\r\nd\r\n1\r\n"
               "Q2\r\n\r\na\r\nb\r\nc\r\nd\r\n2\r\n");
  CommandResult run = RunTovdump({"--list", "BASEBALL.TXT"}, folder.Path());
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.output.find("Question 1 (line 1)\n  Two◙lines\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Question 2 (line 9)\n"), std::string::npos) << run.output;
}

// What stops the listing short says where, after the whole questions.
TEST(ListRun, SaysWhereTheFileStopsMakingQuestions) {
  struct Case {
    const char* why;
    std::string bytes;
    const char* trouble;
  };
  const Case cases[] = {
      {"a source with a line left over", Source + "Q3\r\n",
       "tovdump: F: line 15 makes no whole question, so the compiler refuses the source "
       "(tovdump --lint tells more)\n"},
      {"a database with a part record", MakeRecord(1, {"Q", "", "a", "b", "c", "d", "1"}) + "xy",
       "tovdump: F: the last 2 bytes make no whole record (records are 327 bytes)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ScratchFolder folder;
    folder.Write("F", c.bytes);
    CommandResult run = RunTovdump({"--list", "F"}, folder.Path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, c.trouble);
    EXPECT_NE(run.output.find("Question 1"), std::string::npos) << "the whole questions are listed";
  }
}

}  // namespace
