// SPDX-License-Identifier: MIT
// A spreadsheet given where a database or a source is wanted (--lint,
// --stats, --list, the dump): recognised by its first bytes, and answered
// with the import command that reads it, with the status of a refusal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/dump_test_support.h"

namespace {

// Runs tovdump on small hand-made files and holds its exit status, standard output and standard
// error to exact text. A table drives the file cases: each row's bytes are written to a scratch
// folder, then the row's arguments name that file. --lint answers on standard output with status
// 2, while --stats, --list and the dump answer on standard error with status 1 and a "tovdump: "
// prefix. The last test sends the shared CSV below through standard input, where there is no file
// name to quote.
const std::string Header = "question,answer1,answer2,answer3,answer4,correct\r\nQ,a,b,c,d,1\r\n";

// Both streams are compared whole, so an empty output or errors demands silence there.
struct GivenCase {
  const char* why;
  std::vector<std::string> args;
  // Has to match the name in args. It also shapes the advice: bank.csv and BASEBALL.TXT hold the
  // same bytes here but get different answers.
  std::string name;  // the file's name
  // Contents with zero bytes need an explicit length: the workbook's six bytes would end at five
  // if the literal alone were converted.
  std::string bytes;
  int status;
  std::string output;  // on standard output
  std::string errors;  // on standard error
};

TEST(SpreadsheetGiven, IsAnsweredWithTheImportThatReadsIt) {
  const GivenCase cases[] = {
      {"a CSV given to --lint",
       {"--lint", "bank.csv"},
       "bank.csv",
       Header,
       2,
       "bank.csv: a spreadsheet's CSV, not a question source; make the source from it with: "
       "tovdump --import bank.csv -o BASEBALL.TXT\n",
       ""},
      {"a CSV saved as the source itself",
       {"--lint", "BASEBALL.TXT"},
       "BASEBALL.TXT",
       Header,
       2,
       "BASEBALL.TXT: a spreadsheet's CSV, not a question source; give it a name of its own, "
       "then make the source from it: mv BASEBALL.TXT questions.csv && tovdump --import "
       "questions.csv -o BASEBALL.TXT\n",
       ""},
      {"Excel's semicolons, with its sep= line and headers as typed, to --stats",
       {"--stats", "Bank 2.txt"},
       "Bank 2.txt",
       "sep=;\r\nQuestion;Answer 1;Answer 2;Answer 3;Answer 4;Correct Answer\r\n",
       1,
       "",
       "tovdump: Bank 2.txt: a spreadsheet's CSV with semicolons between its cells, not a "
       "database or a question source; make the source from it with: tovdump --import "
       "--format csv 'Bank 2.txt' -o BASEBALL.TXT\n"},
      {"Excel's Unicode Text (UTF-16, tabs) to --list",
       {"--list", "u.txt"},
       "u.txt",
       std::string("\xFF\xFEQ\0\t\0O\0p\0t\0i\0o\0n\0 \0A\0\r\0\n\0", 24),
       1,
       "",
       "tovdump: u.txt: a spreadsheet's TSV (tabs between its cells), not a database or a "
       "question source; list its questions with: tovdump --import --encoding UTF-16 --format "
       "tsv u.txt | tovdump --list -\n"},
      {"a workbook to the dump",
       {"bank.xlsx"},
       "bank.xlsx",
       std::string("PK\x03\x04\x14\0", 6),
       1,
       "",
       "tovdump: bank.xlsx: a workbook (a zip file, as .xlsx and .ods are), not a database; "
       "make the source from it with: tovdump --import bank.xlsx -o BASEBALL.TXT\n"},
      {"an old Excel workbook to --lint",
       {"--lint", "old.xls"},
       "old.xls",
       "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1",
       2,
       "old.xls: an old Excel workbook (.xls), not a question source; save it as an Excel "
       "Workbook (.xlsx) or an OpenDocument Spreadsheet (.ods), then make the source from that "
       "with tovdump --import\n",
       ""},
      // The same save-as advice for each mode, never an import that refuses it.
      {"an old Excel workbook to the dump",
       {"old.xls"},
       "old.xls",
       "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1",
       1,
       "",
       "tovdump: old.xls: an old Excel workbook (.xls), not a database; save it as an Excel "
       "Workbook (.xlsx) or an OpenDocument Spreadsheet (.ods), then make the source from that "
       "with tovdump --import\n"},
      {"an old Excel workbook to --list",
       {"--list", "old.xls"},
       "old.xls",
       "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1",
       1,
       "",
       "tovdump: old.xls: an old Excel workbook (.xls), not a database or a question source; "
       "save it as an Excel Workbook (.xlsx) or an OpenDocument Spreadsheet (.ods), then make "
       "the source from that with tovdump --import\n"},
  };
  for (const GivenCase& c : cases) {
    SCOPED_TRACE(c.why);
    // A new folder for each row, as several rows write old.xls.
    ScratchFolder folder;
    folder.Write(c.name, c.bytes);
    CommandResult run = RunTovdump(c.args, folder.Path());
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.output, c.output);
    EXPECT_EQ(run.errors, c.errors);
  }
}

// Through a pipe, --lint still sees the header, as its first line.
TEST(SpreadsheetGiven, ThroughAPipeToLint) {
  ScratchFolder folder;
  // RunCommand takes the program's path and, as its last argument, the text for standard input;
  // "-" makes --lint read it.
  CommandResult run = RunCommand({TOVDUMP_BINARY, "--lint", "-"}, folder.Path(), Header);
  EXPECT_EQ(run.status, 2);
  // With no extension to go by, the advice adds --format csv, which bank.csv did not need.
  EXPECT_EQ(run.output,
            "standard input: a spreadsheet's CSV, not a question source; make the source from it "
            "with: tovdump --import --format csv - -o BASEBALL.TXT\n");
}

}  // namespace
