// SPDX-License-Identifier: MIT
// tovdump --aiken and --gift: a database written as a quiz platform's bank,
// in bytes spelt out by hand, and read back by --import into the source of
// the same database, compiled by the built tovcomp; what cannot make the trip
// is refused with its record named, and nothing is written.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/dump_test_support.h"

namespace {

const std::string Text72 = std::string(60, 'x') + " eleven byte";  // 72 bytes, a blank at 61

TEST(BankExport, WritesAikenAndGiftAsThePlatformsReadThem) {
  ScratchFolder folder;
  folder.Write("DB", MakeRecord(1, {"Who hit 755?", "", "Ruth", "Aaron", "Mays", "Bonds", "2"}) +
                         MakeRecord(2, {"Score: 3=2 {9th} #1", "or ~not?", "a\\b", "",
                                        "Montr\x82"
                                        "al",
                                        "d", "4"}) +
                         MakeRecord(3, {Text72, "next", "a", "b", "c", "d", "1"}));
  CommandResult aiken = RunTovdump({"--aiken", "DB"}, folder.Path());
  EXPECT_EQ(aiken.status, 0) << aiken.errors;
  EXPECT_EQ(aiken.output,
            "Who hit 755?\nA. Ruth\nB. Aaron\nC. Mays\nD. Bonds\nANSWER: B\n\n"
            // The two lines would wrap back into "... #1 or" and "~not?": kept apart.
            "Score: 3=2 {9th} #1\nor ~not?\nA. a\\b\nB. \nC. Montréal\nD. d\nANSWER: D\n\n"
                // A full first line: joined, as the wrap parts it there again.
                + Text72 + " next\nA. a\nB. b\nC. c\nD. d\nANSWER: A\n\n");
  CommandResult gift = RunTovdump({"--gift", "DB"}, folder.Path());
  EXPECT_EQ(gift.status, 0) << gift.errors;
  EXPECT_EQ(
      gift.output,
      "Who hit 755? {\n\t~Ruth\n\t=Aaron\n\t~Mays\n\t~Bonds\n}\n\n"
      "Score\\: 3\\=2 \\{9th\\} \\#1\\nor \\~not? {\n\t~a\\\\b\n\t~\n\t~Montréal\n\t=d\n}\n\n" +
          Text72 + " next {\n\t=a\n\t~b\n\t~c\n\t~d\n}\n\n");
}

// Records as hard as a bank can carry, each through both banks and back.
TEST(BankExport, EachBankImportsBackToTheSameBytes) {
  std::string sample;
  {
    std::ifstream in(std::string(TOVCOMP_SAMPLES) + "/BASEBALL.TXT", std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    sample = bytes.str();
  }
  // clang-format off
  const std::vector<std::vector<std::string>> records = {
      // The question wrapped where the import wraps it, at the last blank within 72.
      {Text72, "next", "a", "b", "c", "d", "1"},
      // Two lines that the wrap would join: written apart.
      {"Short", "second line", "a", "b", "c", "d", "2"},
      // Every special character of GIFT, a literal \n, an arrow and a percent sign.
      {"{=~#:} \\n \\", "x -> y", "=a", "~b", "#c", "50% off", "3"},
      // What reads as Aiken's markers, but in an answer, where letters come first.
      {"Q?", "", "A. x", "ANSWER: B", "b)", "D", "4"},
      // Code page 437's glyphs, control bytes (an LF, a heart) and blanks within.
      {"Montr\x82" "al \x03 \x0A end", "", "two  blanks", "", std::string(45, 'w'), "\xAB", "1"},
      // A second line as long as a line holds.
      {"Q", std::string(72, 'z'), "a", "b", "c", "d", "2"},
  };
  // clang-format on
  std::string database;
  for (std::size_t at = 0; at < records.size(); ++at) {
    database += MakeRecord(static_cast<int>(at + 1), records[at]);
  }
  for (const char* bank : {"--aiken", "--gift"}) {
    for (bool hard : {true, false}) {
      SCOPED_TRACE(std::string(bank) + (hard ? ", the hard records" : ", the sample"));
      ScratchFolder folder;
      std::string first = hard ? database : CompileWithTovcomp(folder, sample);
      folder.Write("DB", first);
      CommandResult out = RunTovdump({bank, "DB", "-o", "bank.txt"}, folder.Path());
      ASSERT_EQ(out.status, 0) << out.errors;
      CommandResult in = RunTovdump({"--import", "bank.txt", "-o", "BACK.TXT"}, folder.Path());
      ASSERT_EQ(in.status, 0) << in.errors;
      EXPECT_EQ(CompileWithTovcomp(folder, folder.Read("BACK.TXT")), first);
    }
  }
}

TEST(BankExport, RefusesWhatTheImportWouldNotGiveBack) {
  struct Case {
    const char* why;
    const char* bank;
    std::vector<std::string> record;
    std::string fault;
  };
  // clang-format off
  const Case cases[] = {
      {"a correct answer other than 1 to 4", "--aiken", {"Q", "", "a", "b", "c", "d", "B"},
       "offset 326: correct answer of record 1 is \"B\", not 1 to 4, which is all the import "
       "writes"},
      {"an empty question", "--gift", {"", "", "a", "b", "c", "d", "1"},
       "offset 2: question line 1 of record 1 is empty; a question in GIFT has a text"},
      {"a blank that starts an answer", "--aiken", {"Q", "", "a", " b", "c", "d", "1"},
       "offset 191: answer 2 of record 1 starts with a blank, which in Aiken is dropped"},
      {"a question line that reads as an option", "--aiken", {"B. Q", "", "a", "b", "c", "d", "1"},
       "offset 2: question line 1 of record 1 reads as an option or ANSWER: line in Aiken: \"B. "
       "Q\""},
      {"a question that starts as a comment", "--gift", {"// Q", "", "a", "b", "c", "d", "1"},
       "offset 2: question line 1 of record 1 starts with //, a comment line in GIFT"},
      {"an answer that starts as a weight", "--gift", {"Q", "", "a", "%50%b", "c", "d", "1"},
       "offset 191: answer 2 of record 1 starts with %, a weight in GIFT"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ScratchFolder folder;
    folder.Write("DB", MakeRecord(1, c.record));
    CommandResult run = RunTovdump({c.bank, "DB", "-o", "bank.txt"}, folder.Path());
    EXPECT_EQ(run.status, 1);
    std::string form = std::string(c.bank) == "--aiken" ? "Aiken" : "GIFT";
    EXPECT_EQ(run.errors, "tovdump: DB: " + c.fault +
                              "\ntovdump: DB: cannot make the trip through " + form +
                              " and --import exactly; nothing written\n");
    EXPECT_FALSE(folder.Exists("bank.txt"));
  }
}

}  // namespace
