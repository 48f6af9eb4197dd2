// SPDX-License-Identifier: MIT
// tovdump --import of workbooks that LibreOffice and gnumeric saved
// (tests/fixtures/workbooks): the first sheet or the one named, found by content whatever the
// name, every cell as the text it shows, and the cells that cannot be read
// so named by their references, with nothing written.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/dump_test_support.h"

namespace {

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(TOVCOMP_FIXTURES) + "/workbooks/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The first sheet: a bold run joined, two paragraphs as the two question
// lines, 1974 and 3.5 and a formula's 4 as General shows them, text that
// looks like numbers kept as it is, Montréal ½ in code page 437.
const std::string Questions =
    Source({"Who hit 755 home runs?", "", "Ruth", "Aaron", "Mays", "Bonds", "2"}) +
    Source({"Aaron's record year, and a batting average?", "", "1974", "3.5", "4",
            "Montr\x82"
            "al \xAB",
            "1"}) +
    Source({"First line of two", "second line", "007", "1/2", "2,130", "two  spaces", "3"});
const std::string Second =
    Source({"From the second sheet?", "", "yes", "no", "maybe", "never", "1"});

const std::string Remedy =
    ", whose shown text the import cannot reproduce exactly; format the column as Text and type "
    "the cell again as it should read\n";
const std::string NoAnswer =
    "cell F4 (correct): \"5\" names no answer; write 1 to 4, A to D, or the exact text of one of "
    "the answers\n";

struct WorkbookCase {
  const char* why;
  const char* fixture;
  const char* name;  // what the fixture is called in the scratch folder
  std::vector<std::string> args;
  std::string source;  // written when it works
  std::string errors;  // every complaint, each after "tovdump: NAME: "; empty when it works
};

const WorkbookCase Cases[] = {
    {"the first sheet of an .xlsx", "bank.xlsx", "bank.xlsx", {}, Questions, ""},
    {"the first sheet of an .ods", "bank.ods", "bank.ods", {}, Questions, ""},
    {"an .xlsx of another program", "bank-gnumeric.xlsx", "bank.xlsx", {}, Questions, ""},
    {"an .ods of another program", "bank-gnumeric.ods", "bank.ods", {}, Questions, ""},
    {"a sheet named, in any case", "bank.xlsx", "bank.xlsx", {"--sheet", "second"}, Second, ""},
    {"a sheet of an .ods named", "bank.ods", "bank.ods", {"--sheet", "Second"}, Second, ""},
    {"an .xlsx under a .csv name, told by its content", "bank.xlsx", "bank.csv", {}, Questions, ""},
    {"an .ods under no known name", "bank.ods", "bank", {}, Questions, ""},
    {"--format says what it is", "bank.ods", "bank.csv", {"--format", "ods"}, Questions, ""},
    {"a date, a number in a format of its own, and the table's own reason, all at once",
     "bank.xlsx",
     "bank.xlsx",
     {"--sheet", "Refused"},
     "",
     "cell B2: a date or time" + Remedy +
         "cell C3: a number in a format other than General "
         "(holds 3.5)" +
         Remedy + NoAnswer + "3 errors; nothing written\n"},
    {"the same in an .ods, with the text it shows",
     "bank.ods",
     "bank.ods",
     {"--sheet", "Refused"},
     "",
     "cell B2: a date or time (shown as 1846-06-19)" + Remedy +
         "cell C3: a number in a format other than General (shown as 3.50)" + Remedy + NoAnswer +
         "3 errors; nothing written\n"},
    {"the refusals in another program's .xlsx",
     "bank-gnumeric.xlsx",
     "bank.xlsx",
     {"--sheet", "Refused"},
     "",
     "cell B2: a date or time" + Remedy +
         "cell C3: a number in a format other than General (holds 3.5)" + Remedy + NoAnswer +
         "3 errors; nothing written\n"},
    {"a sheet that is not there",
     "bank.xlsx",
     "bank.xlsx",
     {"--sheet", "Nope"},
     "",
     "has no sheet named Nope; its sheets are Questions, Second, Refused\n"},
    {"the older Excel format",
     "bank.xls",
     "bank.xls",
     {},
     "",
     "is in the older Excel format (.xls), which the import does not read; save it as an Excel "
     "Workbook (.xlsx) or an OpenDocument Spreadsheet (.ods)\n"},
    // Named the older format by --format, but a plain CSV: not called one.
    {"--format xls on a CSV",
     "../tables/bank-comma-utf8.csv",
     "bank.csv",
     {"--format", "xls"},
     "",
     "is not in the older Excel format (.xls): it does not start as such a workbook does; is it "
     "another format?\n"},
    {"an encoding for a workbook",
     "bank.xlsx",
     "bank.xlsx",
     {"--encoding", "CP1252"},
     "",
     "is a workbook, whose texts carry their own encoding; --encoding is for CSV, TSV and text\n"},
};

TEST(WorkbookImport, ReadsTheShownTextsAndNamesTheCellsItCannot) {
  for (const WorkbookCase& c : Cases) {
    SCOPED_TRACE(c.why);
    ScratchFolder folder;
    folder.Write(c.name, Fixture(c.fixture));
    folder.Write("BASEBALL.TXT", "the source from before");
    std::vector<std::string> args{"--import", c.name, "-o", "BASEBALL.TXT"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    CommandResult run = RunTovdump(args, folder.Path());
    EXPECT_EQ(run.output, "");
    if (c.errors.empty()) {
      EXPECT_EQ(run.status, 0) << run.errors;
      EXPECT_EQ(run.errors, "");
      EXPECT_EQ(folder.Read("BASEBALL.TXT"), c.source);
      continue;
    }
    std::string expected;
    for (std::size_t at = 0; at < c.errors.size();) {
      std::size_t end = c.errors.find('\n', at) + 1;
      expected += "tovdump: " + std::string(c.name) + ": " + c.errors.substr(at, end - at);
      at = end;
    }
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, expected);
    EXPECT_EQ(folder.Read("BASEBALL.TXT"), "the source from before") << "nothing written";
  }
}

// A workbook on standard input is told by its content alone; --sheet and a
// file that is no workbook do not go together.
TEST(WorkbookImport, ReadsStandardInputAndRefusesASheetOfAText) {
  ScratchFolder folder;
  CommandResult run =
      RunCommand({TOVDUMP_BINARY, "--import", "-"}, folder.Path(), Fixture("bank.ods"));
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.output, Questions);
  folder.Write("q.csv", "question,answer1,answer2,answer3,answer4,correct\r\n");
  CommandResult sheet = RunTovdump({"--import", "q.csv", "--sheet", "Questions"}, folder.Path());
  EXPECT_EQ(sheet.status, 1);
  EXPECT_EQ(sheet.errors,
            "tovdump: q.csv: is not a workbook, so it has no sheets; --sheet is for .xlsx and "
            ".ods\n");
}

}  // namespace
