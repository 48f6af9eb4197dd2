// SPDX-License-Identifier: MIT
// The tables spreadsheet programs write in each locale's form and encoding
// (tests/fixtures/tables, each made from the first sheet of bank.ods): each
// imports into the same source as the workbook, its separator and its
// Unicode form found by themselves; a wrong encoding shows in the line of
// the characters it decoded.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/dump_test_support.h"

namespace {

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(TOVCOMP_FIXTURES) + "/tables/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first sheet of bank.ods as its source: the Notes column left alone.
const std::string BankSource =
    Source({"Who hit 755 home runs?", "", "Ruth", "Aaron", "Mays", "Bonds", "2"}) +
    Source({"Aaron's record year, and a batting average?", "", "1974", "3.5", "4",
            "Montr\x82"
            "al \xAB",
            "1"}) +  // é and ½ in code page 437
    Source({"First line of two", "second line", "007", "1/2", "2,130", "two  spaces", "3"});

TEST(LocaleTables, ImportIntoTheSourceOfTheSheet) {
  struct Table {
    const char* name;
    std::vector<std::string> args;  // more options
    std::string source;
    const char* errors;  // standard error
  };
  // clang-format off
  const Table Tables[] = {
      {"bank-comma-utf8.csv", {}, BankSource, ""},
      {"bank-semicolon-cp1252.csv", {"--encoding", "CP1252"}, BankSource,
       "decoded from CP1252: \u00BD 1, \u00E9 1\n"},
      {"bank-sep-line-cp1252.csv", {"--encoding", "CP1252"}, BankSource,
       "decoded from CP1252: \u00BD 1, \u00E9 1\n"},
      {"bank-unicode-text.txt", {}, BankSource, ""},  // UTF-16 told by its mark, a .txt as TSV
      {"bank-gnumeric.tsv", {}, BankSource, ""},
      // Mac Roman has no ½: the program wrote '?' for it.
      {"bank-macroman.csv", {"--encoding", "MACINTOSH"},
       Source({"Who hit 755 home runs?", "", "Ruth", "Aaron", "Mays", "Bonds", "2"}) +
           Source({"Aaron's record year, and a batting average?", "", "1974", "3.5", "4",
                   "Montr\x82" "al ?", "1"}) +
           Source({"First line of two", "second line", "007", "1/2", "2,130", "two  spaces", "3"}),
       "decoded from MACINTOSH: \u00E9 1\n"},
  };
  // clang-format on
  for (const Table& c : Tables) {
    SCOPED_TRACE(c.name);
    ScratchFolder folder;
    folder.Write(c.name, Fixture(c.name));
    std::vector<std::string> args{"--import", c.name, "-o", "BASEBALL.TXT"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CommandResult run = RunTovdump(args, folder.Path());
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, *c.errors ? "tovdump: " + std::string(c.name) + ": " + c.errors : "");
    EXPECT_EQ(folder.Read("BASEBALL.TXT"), c.source);
  }
}

// The sheet's round trip: imported, compiled, exported as a workbook and as
// CSV (in both shapes), and imported again, giving the same source bytes.
TEST(LocaleTables, RoundTripsThroughTheCompilerAndBothExports) {
  const std::vector<std::vector<std::string>> Exports = {
      {"--xlsx", "TOVRANE.DAT", "-o", "back.xlsx"},
      {"--csv", "TOVRANE.DAT", "-o", "back.csv"},
      {"--xlsx", "TOVRANE.DAT", "-o", "back.xlsx", "--one-question-column", "--correct-letters"},
      {"--csv", "TOVRANE.DAT", "-o", "back.csv", "--one-question-column", "--correct-letters",
       "--bom"},
  };
  for (const char* name : {"bank-semicolon-cp1252.csv", "bank-unicode-text.txt"}) {
    SCOPED_TRACE(name);
    ScratchFolder folder;
    folder.Write(name, Fixture(name));
    std::vector<std::string> args{"--import", name, "-o", "BASEBALL.TXT"};
    if (std::string(name).ends_with(".csv")) args.insert(args.end(), {"--encoding", "CP1252"});
    ASSERT_EQ(RunTovdump(args, folder.Path()).status, 0);
    ASSERT_EQ(folder.Read("BASEBALL.TXT"), BankSource);
    folder.Write("TOVRANE.DAT", CompileWithTovcomp(folder, BankSource));
    for (const std::vector<std::string>& exported : Exports) {
      SCOPED_TRACE(exported.back());
      CommandResult out = RunTovdump(exported, folder.Path());
      ASSERT_EQ(out.status, 0) << out.errors;
      CommandResult back = RunTovdump({"--import", exported[3], "-o", "AGAIN.TXT"}, folder.Path());
      ASSERT_EQ(back.status, 0) << back.errors;
      EXPECT_EQ(folder.Read("AGAIN.TXT"), BankSource);
    }
  }
}

// The Mac's file read as Windows-1252 gives a letter code page 437 lacks; the
// line of what was decoded shows the mojibake at once.
TEST(LocaleTables, AWrongEncodingShowsInWhatItDecoded) {
  ScratchFolder folder;
  folder.Write("bank.csv", Fixture("bank-macroman.csv"));
  CommandResult run =
      RunTovdump({"--import", "bank.csv", "--encoding", "CP1252", "-o", "B.TXT"}, folder.Path());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find("tovdump: bank.csv: decoded from CP1252: \u017D 1\n"),
            std::string::npos)
      << run.errors;
  CommandResult plain = RunTovdump({"--import", "bank.csv", "-o", "B.TXT"}, folder.Path());
  EXPECT_NE(plain.errors.find("CP1252 for Excel on Windows, MACINTOSH for older Excel on a Mac"),
            std::string::npos)
      << plain.errors;
}

}  // namespace
