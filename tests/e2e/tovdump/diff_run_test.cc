// SPDX-License-Identifier: MIT
// --diff as the operator runs it: a readable report, JSON for tools, and
// diff's statuses.
#include <gtest/gtest.h>

#include <string>

#include "support/dump_test_support.h"

namespace {

TEST(DiffProgram, ReportsThreeEditsInAFewLines) {
  ScratchFolder folder;
  Bank before = MakeBank(30);
  Bank after = before;
  after.insert(after.begin() + 2, {"Who hit 755?", "", "Ruth", "Aaron", "Mays", "Bonds", "2"});
  after.erase(after.begin() + 20);
  after[10][3] = "Montr\x82" "al";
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

}  // namespace
