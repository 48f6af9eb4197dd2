// SPDX-License-Identifier: MIT
// The built program run in temporary folders: the whole flow, the files it
// leaves and its exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "support/run_command.h"
#include "support/scratch_folder.h"

namespace {

// Opened in binary so that the sample's bytes arrive unchanged, line ends included. If the file
// cannot be opened the result is an empty string, which shows up as a wrong database size in the
// test that uses it.
std::string Sample() {
  std::ifstream in(std::string(TOVCOMP_SAMPLES) + "/BASEBALL.TXT", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Line i holds the last digit of i and ends in CR LF, so Source(14) is 1 to 9, 0, then 1 to 4.
// Seven lines make one question, so 14 lines give two records.
std::string Source(int lines) {
  std::string bytes;
  for (int i = 1; i <= lines; ++i) bytes += std::to_string(i % 10) + "\r\n";
  return bytes;
}

// Matches a whole report with the CR LF on both sides. Only these six messages match; for any
// other, ReportIn gives an empty string.
const std::regex Report(
    "\r\n(File not found|Path/File access error|Permission denied|Too many files|Disk full|"
    "Bad record number) in module TOVCOMP  at address [0-9A-F]{4}:[0-9A-F]{4}\r\n");

std::string ReportIn(const std::string& output) {
  std::smatch found;
  return std::regex_search(output, found, Report) ? found.str() : "";
}

// The length is passed because the second byte is NUL and would otherwise end the string: 2 bytes
// plus 17 of text. The literal is split so that the "a" of "an" is not read as another digit of
// the hex escape.
const std::string OldDatabase(
    "\x01\x00"
    "an older database",
    19);

TEST(ProgramRun, CompilesTheSampleIntoOneRecordPerQuestion) {
  ScratchFolder folder;
  folder.Write("BASEBALL.TXT", Sample());
  CommandResult run = RunTovcomp(folder.Path());
  EXPECT_EQ(run.status, 0) << run.output;
  std::string database = folder.Read("TOVRANE.DAT");
  // A record is 2 bytes of number, two question lines of 72, four answers of 45 and 1 byte for the
  // correct answer: 2 + 144 + 180 + 1 = 327. The test stops here on a wrong size, since the substr
  // calls below need the full length.
  ASSERT_EQ(database.size(), 30 * 327u);

  // The first question of the sample, field by field.
  std::string first;
  first += std::string("\x01\x00", 2);  // Number 1
  first += "Which player broke Babe Ruth's career home run";
  first += std::string(72 - 46, ' ');  // QuestionLine1
  first += "record of 714 on April 8, 1974?";
  first += std::string(72 - 31, ' ');               // QuestionLine2
  first += "Willie Mays" + std::string(34, ' ');    // Answer1
  first += "Hank Aaron" + std::string(35, ' ');     // Answer2
  first += "Mickey Mantle" + std::string(32, ' ');  // Answer3
  first += "Roger Maris" + std::string(34, ' ');    // Answer4
  first += "2";                                     // CorrectAnswer
  EXPECT_EQ(database.substr(0, 327), first);
  EXPECT_EQ(database.substr(29 * 327, 2), std::string("\x1E\x00", 2)) << "the last is number 30";
  EXPECT_FALSE(folder.Exists("OLDDATA")) << "there was no database before";
  EXPECT_EQ(ReportIn(run.output), "");
}

TEST(ProgramRun, TheSecondRunKeepsTheFirstDatabaseAsOldData) {
  ScratchFolder folder;
  folder.Write("BASEBALL.TXT", Source(7));
  ASSERT_EQ(RunTovcomp(folder.Path()).status, 0);
  // Read before the second run, which replaces TOVRANE.DAT.
  std::string firstDatabase = folder.Read("TOVRANE.DAT");
  folder.Write("BASEBALL.TXT", Source(14));
  ASSERT_EQ(RunCommand({TovcompBinary(), "ignored", "-x", "--helpful"}, folder.Path()).status, 0)
      << "arguments make no difference";
  EXPECT_EQ(folder.Read("OLDDATA"), firstDatabase);
  EXPECT_EQ(folder.Read("TOVRANE.DAT").size(), 2 * 327u);
}

TEST(ProgramRun, ARefusedLineCountWritesNoDatabaseAndEndsWithStatusZero) {
  ScratchFolder folder;
  folder.Write("TOVRANE.DAT", OldDatabase);
  // 8 is not a multiple of 7, so the count is refused, but only after the old database has been
  // moved to OLDDATA.
  folder.Write("BASEBALL.TXT", Source(8));
  CommandResult refused = RunTovcomp(folder.Path());
  EXPECT_EQ(refused.status, 0);
  EXPECT_FALSE(folder.Exists("TOVRANE.DAT"));
  EXPECT_EQ(folder.Read("OLDDATA"), OldDatabase);

  // A run after a refused run finds no database and leaves OLDDATA alone.
  folder.Write("BASEBALL.TXT", "one\ntwo\nthree\nfour\nfive\nsix\nseven\n");  // LF only: 1 line
  EXPECT_EQ(RunTovcomp(folder.Path()).status, 0);
  EXPECT_FALSE(folder.Exists("TOVRANE.DAT"));
  EXPECT_EQ(folder.Read("OLDDATA"), OldDatabase);
}

// Zero lines is a multiple of seven, so the run is accepted and creates a file with no records.
TEST(ProgramRun, AnEmptySourceLeavesAnEmptyDatabase) {
  ScratchFolder folder;
  folder.Write("BASEBALL.TXT", "");
  EXPECT_EQ(RunTovcomp(folder.Path()).status, 0);
  EXPECT_TRUE(folder.Exists("TOVRANE.DAT"));
  EXPECT_EQ(folder.Read("TOVRANE.DAT"), "");
}

TEST(ProgramRun, AMissingSourceIsAFatalErrorAfterTheRotation) {
  ScratchFolder folder;
  folder.Write("TOVRANE.DAT", OldDatabase);
  CommandResult run = RunTovcomp(folder.Path());
  EXPECT_EQ(run.status, 255);
  std::string report = ReportIn(run.output);
  EXPECT_EQ(report.rfind("\r\nFile not found in module TOVCOMP  at address ", 0), 0u) << run.output;
  // Any output after the report would make the left side larger than the report's own size.
  EXPECT_EQ(run.output.size() - run.output.rfind(report), report.size()) << "the report comes last";
  EXPECT_FALSE(folder.Exists("TOVRANE.DAT"));
  EXPECT_EQ(folder.Read("OLDDATA"), OldDatabase);
}

TEST(ProgramRun, ALastLineWithoutALineEndStillCounts) {
  // 7 lines, the last without a line end: still 7 lines and one record.
  ScratchFolder folder;
  folder.Write("BASEBALL.TXT", "q1\r\nq2\r\na\r\nb\r\nc\r\nd\r\n1");
  EXPECT_EQ(RunTovcomp(folder.Path()).status, 0);
  EXPECT_EQ(folder.Read("TOVRANE.DAT").size(), 327u);
}

TEST(ProgramRun, TheLargestSourceGives4681Questions) {
  ScratchFolder folder;
  // 32767 is 7 * 4681, so no line is left over.
  folder.Write("BASEBALL.TXT", Source(32767));
  EXPECT_EQ(RunTovcomp(folder.Path()).status, 0);
  std::string database = folder.Read("TOVRANE.DAT");
  ASSERT_EQ(database.size(), 4681 * 327u);
  // The number is stored low byte first, and record n starts at (n - 1) * 327.
  EXPECT_EQ(database.substr(4680 * 327, 2), std::string("\x49\x12", 2)) << "4681 = 0x1249";
}

// The count is not limited to 16 bits, but the record number is: the 32768th
// question cannot be written.
TEST(ProgramRun, Question32768IsABadRecordNumberAfter32767WholeRecords) {
  ScratchFolder folder;
  folder.Write("BASEBALL.TXT", Source(7 * 32768));
  CommandResult run = RunTovcomp(folder.Path());
  EXPECT_EQ(run.status, 255);
  EXPECT_EQ(ReportIn(run.output).rfind("\r\nBad record number in module", 0), 0u);
  std::string database = folder.Read("TOVRANE.DAT");
  // The records written before the failure stay in the file.
  ASSERT_EQ(database.size(), 32767 * 327u);
  EXPECT_EQ(database.substr(32766 * 327, 2), std::string("\xFF\x7F", 2));
}

TEST(ProgramRun, TwoFailurePointsPrintTwoAddresses) {
  ScratchFolder first, second;
  first.Write("BASEBALL.TXT", Source(7));
  ::mkdir(first.PathOf("TOVRANE.DAT").c_str(), 0755);  // fails at the first probe
  second.Write("BASEBALL.TXT", Source(7));
  // With a database present the first probe passes, so this run gets as far as OLDDATA.
  second.Write("TOVRANE.DAT", OldDatabase);
  ::mkdir(second.PathOf("OLDDATA").c_str(), 0755);  // fails at the second probe
  std::string a = ReportIn(RunTovcomp(first.Path()).output);
  std::string b = ReportIn(RunTovcomp(second.Path()).output);
  EXPECT_EQ(a.substr(0, 30), "\r\nPath/File access error in mo");
  // The last 11 characters are the address, 9 with its colon, and the closing CR LF.
  EXPECT_EQ(a.substr(0, a.size() - 11), b.substr(0, b.size() - 11)) << "the same message";
  EXPECT_NE(a, b) << "but not the same address";
  EXPECT_EQ(second.Read("TOVRANE.DAT"), OldDatabase);
}

}  // namespace
