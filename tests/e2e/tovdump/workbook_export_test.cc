// SPDX-License-Identifier: MIT
// tovdump --xlsx: a workbook whose every cell is a text in a column
// formatted as Text, so that what a spreadsheet would take for a number, a
// date or a formula stays as written, through the import and through
// LibreOffice's open and save (tests/fixtures/workbooks/export-saved.*).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "support/dump_test_support.h"
#include "support/system_call_trace.h"
#include "tovdump/workbook/zip_archive.h"

namespace {

// Answers a spreadsheet would turn into numbers, dates or formulas if they
// were typed into a General cell or read from a CSV.
const std::string Tricky = Source({"Tricky?", "", "007", "1/2", "2,130", "1974", "1"}) +
                           Source({"More?", "", "=2+2", "1e5", "1.50", " lead", "4"}) +
                           Source({"Dates?", "", "1/3", "+1", "-1", "@x", "2"});

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(TOVCOMP_FIXTURES) + "/workbooks/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Part(const std::string& workbook, const std::string& name) {
  ZipArchive archive;
  std::string bytes;
  EXPECT_EQ(archive.Open(workbook).Cause(), "");
  EXPECT_EQ(archive.ReadWhole(name, 1 << 20, bytes).Cause(), "");
  return bytes;
}

std::vector<std::string> AllOf(const std::string& text, const std::string& pattern) {
  std::vector<std::string> found;
  std::regex expression(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), expression);
       it != std::sregex_iterator(); ++it) {
    found.push_back(it->str());
  }
  return found;
}

TEST(WorkbookExport, WritesEveryCellAsTextAndImportsBackTheSameSource) {
  ScratchFolder folder;
  std::string database = CompileWithTovcomp(folder, Tricky);
  folder.Write("DB", database);
  CommandResult run = RunTovdump({"--xlsx", "DB", "-o", "bank.xlsx"}, folder.Path());
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.output, "");
  EXPECT_EQ(run.errors, "");
  std::string workbook = folder.Read("bank.xlsx");

  // Style 1 is the cells' one style, and its format is Text (49, @).
  std::string styles = Part(workbook, "xl/styles.xml");
  EXPECT_NE(styles.find("<cellXfs count=\"2\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
                        "borderId=\"0\" xfId=\"0\"/><xf numFmtId=\"49\" "),
            std::string::npos)
      << styles;
  std::string sheet = Part(workbook, "xl/worksheets/sheet1.xml");
  std::vector<std::string> columns = AllOf(sheet, "<col [^>]*>");
  ASSERT_EQ(columns.size(), 7u);
  for (const std::string& column : columns)
    EXPECT_NE(column.find(" style=\"1\""), std::string::npos);
  // Every cell a shared text in style 1; the empty second question lines blank.
  std::vector<std::string> cells = AllOf(sheet, "<c [^>]*>");
  ASSERT_EQ(cells.size(), 4u * 7u);
  for (const std::string& cell : cells) {
    bool blank = cell.ends_with("/>");
    EXPECT_NE(cell.find(blank ? " s=\"1\"/>" : " s=\"1\" t=\"s\">"), std::string::npos) << cell;
  }
  EXPECT_EQ(AllOf(sheet, "<c [^>]*/>").size(), 3u);
  std::string strings = Part(workbook, "xl/sharedStrings.xml");
  for (const char* text : {"<t>007</t>", "<t>1/2</t>", "<t>2,130</t>", "<t>=2+2</t>",
                           "<t xml:space=\"preserve\"> lead</t>", "<t>question1</t>"}) {
    EXPECT_NE(strings.find(text), std::string::npos) << text;
  }

  CommandResult back = RunTovdump({"--import", "bank.xlsx"}, folder.Path());
  EXPECT_EQ(back.status, 0) << back.errors;
  EXPECT_EQ(back.output, Tricky);
  EXPECT_EQ(CompileWithTovcomp(folder, back.output), database);
}

// A field that holds the workbook's own escape form comes back as written,
// and a spreadsheet shows it so: the form is stored with its "_" escaped.
TEST(WorkbookExport, KeepsTextsThatLookLikeTheWorkbooksEscapes) {
  ScratchFolder folder;
  const std::string source =
      Source({"_x0041_ or _x005F_?", "", "_x00e9_", "_x000D_", "a_x0041", "__x0042__", "1"});
  std::string database = CompileWithTovcomp(folder, source);
  folder.Write("DB", database);
  CommandResult run = RunTovdump({"--xlsx", "DB", "-o", "bank.xlsx"}, folder.Path());
  ASSERT_EQ(run.status, 0) << run.errors;
  std::string strings = Part(folder.Read("bank.xlsx"), "xl/sharedStrings.xml");
  EXPECT_NE(strings.find("_x005F_x0041_ or _x005F_x005F_?"), std::string::npos) << strings;
  CommandResult back = RunTovdump({"--import", "bank.xlsx"}, folder.Path());
  EXPECT_EQ(back.status, 0) << back.errors;
  EXPECT_EQ(back.output, source);
}

// The workbook is made in the temporary folder and removed from it; where
// none can be made, that is the failure, and the file named by -o is left
// as it was.
TEST(WorkbookExport, MakesItsScratchFileInTheTemporaryFolder) {
  ScratchFolder folder;
  folder.Write("DB", CompileWithTovcomp(folder, Tricky));
  ScratchFolder temporary;
  CommandResult made = RunCommand(
      {"env", "TMPDIR=" + temporary.Path(), TOVDUMP_BINARY, "--xlsx", "DB", "-o", "made.xlsx"},
      folder.Path());
  EXPECT_EQ(made.status, 0) << made.errors;
  EXPECT_EQ(RunCommand({"ls", "-A", temporary.Path()}, folder.Path()).output, "")
      << "the scratch file is gone";
  folder.Write("bank.xlsx", "the workbook from before");
  CommandResult run = RunCommand({"env", "TMPDIR=" + folder.PathOf("missing"), TOVDUMP_BINARY,
                                  "--xlsx", "DB", "-o", "bank.xlsx"},
                                 folder.Path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "tovdump: bank.xlsx: cannot make the workbook in " +
                            folder.PathOf("missing") + ": No such file or directory\n");
  EXPECT_EQ(folder.Read("bank.xlsx"), "the workbook from before");
}

// A database whose workbook does not fit into 64 KiB.
std::string LargeDatabase(const ScratchFolder& folder) {
  std::string source;
  for (int n = 1; n <= 2000; ++n) {
    std::string tag = std::to_string(n);
    source += Source({"Question number " + tag + " of a long bank", "", "alpha " + tag,
                      "beta " + tag, "gamma " + tag, "delta " + tag, "1"});
  }
  return CompileWithTovcomp(folder, source);
}

// A full temporary folder (a tmpfs of 64 KiB in a mount namespace, its name
// with an escape in it) is tovdump's one line with the system's cause: none
// of the workbook library's own lines, no raw byte of the name, and nothing
// left in the folder or under -o's name.
TEST(WorkbookExport, AFullTemporaryFolderIsOneLineWithTheSystemsCause) {
  if (!CanUseMountNamespaces()) {
    if (RunningOnCi()) FAIL() << "CI must be able to use mount namespaces as root";
    GTEST_SKIP() << "needs root and mount namespaces";
  }
  ScratchFolder folder;
  folder.Write("DB", LargeDatabase(folder));
  std::string script =
      "mkdir \"$T\" && mount -t tmpfs -o size=64k t \"$T\" || exit 99; "
      "TMPDIR=\"$PWD/$T\" \"$0\" --xlsx DB -o out.xlsx; status=$?; ls -A \"$T\"; exit $status";
  CommandResult run = RunCommand({"env", "T=tmp\x1b[31m", "unshare", "-m", "--propagation",
                                  "private", "sh", "-c", script, TOVDUMP_BINARY},
                                 folder.Path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "tovdump: out.xlsx: cannot write the workbook: No space left on device\n");
  EXPECT_EQ(run.output, "") << "the scratch files are gone";
  EXPECT_FALSE(folder.Exists("out.xlsx"));
}

// Killed outright while the workbook library makes its parts (strace sends
// SIGKILL at the run's first write, the library's first part, when
// tovdump's own scratch file is made), tovdump leaves nothing in the
// temporary folder: the workbook's file never had a name there.
TEST(WorkbookExport, AKillLeavesNoScratchFile) {
  if (!SystemCallTracingUsable()) GTEST_SKIP() << "strace cannot trace here";
  ScratchFolder folder;
  folder.Write("DB", CompileWithTovcomp(folder, Tricky));
  ScratchFolder temporary;
  std::string real = std::filesystem::canonical(temporary.Path()).string();
  CommandResult run =
      RunTraced(folder, {"-e", "trace=write", "-e", "inject=write:signal=SIGKILL:when=1"},
                {"env", "TMPDIR=" + real, TOVDUMP_BINARY, "--xlsx", "DB", "-o", "made.xlsx"});
  EXPECT_NE(run.status, 0);
  EXPECT_EQ(RunCommand({"ls", "-A", temporary.Path()}, folder.Path()).output, "");
  EXPECT_FALSE(folder.Exists("made.xlsx"));
  std::vector<std::string> lines = TraceLines(folder);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.front().find("<?xml"), std::string::npos)
      << "the kill came in the library's making of the workbook: " << lines.front();
}

// The export opened and saved again by LibreOffice, as .xlsx and as .ods,
// still imports to the same source.
TEST(WorkbookExport, SurvivesASpreadsheetsOpenAndSave) {
  for (const char* saved : {"export-saved.xlsx", "export-saved.ods"}) {
    SCOPED_TRACE(saved);
    ScratchFolder folder;
    folder.Write(saved, Fixture(saved));
    CommandResult run = RunTovdump({"--import", saved}, folder.Path());
    EXPECT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.output, Tricky);
  }
}

}  // namespace
