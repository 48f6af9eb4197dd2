// SPDX-License-Identifier: MIT
// tovdump --lint as the operator runs it: findings by the editor's line
// numbers, the verdict in the exit status, a source it cannot read named on
// standard error.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/dump_test_support.h"
#include "support/source_lines.h"

namespace {

// Line numbers as an editor counts them: an LF inside a compiler's line ends
// an editor's line, so the findings after it are one line further down, and
// say the compiler's own number too.
TEST(LintSource, NumbersLinesAsAnEditorDoes) {
  ScratchFolder folder;
  Lines first = Question("Q1");
  first[3] = "two\nlines";
  folder.Write("BASEBALL.TXT", Joined(first + Question("Q1")) + "\r");
  CommandResult run = RunTovdump({"--lint", "BASEBALL.TXT"}, folder.Path());
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.output,
            "BASEBALL.TXT:4: mixed line ends: this line holds LF bytes, which the compiler keeps "
            "as characters of the line; if they are meant as line ends, convert them to CR LF, "
            "e.g. sed -i 's/\\r*$/\\r/' BASEBALL.TXT\n"
            "BASEBALL.TXT:9: question 2 repeats question 1 (line 1) word for word: \"Q1 \" "
            "(the compiler's line 8)\n"
            "BASEBALL.TXT:16: line 16 makes no whole question after question 2; it is empty, and "
            "blank lines at the end of the file count as lines (the compiler's line 15)\n"
            "BASEBALL.TXT: 15 lines: the compiler refuses it, 15 is not a multiple of 7 (1 line "
            "more than 14, or 6 fewer than 21)\n");
}

struct ProgramCase {
  const char* why;
  std::string source;
  int status;
};

TEST(LintSource, TheProgramsStatusSaysWhatTheCompilerWillDo) {
  const ProgramCase cases[] = {
      {"compiles", Joined(Question("Q")), 0},
      {"compiles with cuts", Joined(Cuts()), 1},
      {"refused", Joined(Question("Q"), "\n"), 2},
      {"the run fails", std::string(40000, 'x'), 2},
  };
  for (const ProgramCase& c : cases) {
    SCOPED_TRACE(c.why);
    ScratchFolder folder;
    folder.Write("BASEBALL.TXT", c.source);
    CommandResult run = RunTovdump({"--lint", "BASEBALL.TXT"}, folder.Path());
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.output.find(" in module "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("BASEBALL.TXT: "), std::string::npos) << "the summary";
  }
}

TEST(LintSource, ASourceThatCannotBeReadIsNamedOnStandardError) {
  ScratchFolder folder;
  folder.Write("LOCKED.TXT", Joined(Question("Q")));
  ::chmod(folder.PathOf("LOCKED.TXT").c_str(), 0);
  ::mkdir(folder.PathOf("FOLDER.TXT").c_str(), 0755);
  struct Case {
    const char* name;
    const char* cause;
  };
  const Case cases[] = {
      {"MISSING.TXT", "No such file or directory"},
      {"FOLDER.TXT", "Is a directory"},
      {"LOCKED.TXT", "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandLimits limits;
    limits.withoutPermissionBypass = true;
    CommandResult run = RunCommand({TOVDUMP_BINARY, "--lint", c.name}, folder.Path(), "", limits);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, std::string("tovdump: ") + c.name + ": " + c.cause + "\n");
  }
}

}  // namespace
