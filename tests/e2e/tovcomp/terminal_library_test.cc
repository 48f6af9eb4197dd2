// SPDX-License-Identifier: MIT
// The terminal database's library (libtinfo) as the built program uses it:
// opened only when a run on a terminal looks its entry up, never by a run
// without a controlling terminal, and a run whose library cannot be opened
// says why and draws its screen all the same.
//
// The library is made unusable by a folder on LD_LIBRARY_PATH that holds an
// empty file of its name, which the loader takes before the system's.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "support/run_command.h"
#include "support/scratch_folder.h"
#include "support/vterm_screen.h"

namespace {

constexpr char Question[] =
    "Who hit 714?\r\nBabe Ruth\r\nHank Aaron\r\nWillie Mays\r\nTy Cobb\r\n1\r\n1\r\n";

// A folder whose libtinfo.so.6 is an empty file, and the setting that puts it
// first where libraries are looked for.
struct BrokenTerminalLibrary {
  ScratchFolder folder;
  BrokenTerminalLibrary() { folder.Write("libtinfo.so.6", ""); }
  std::string Setting() const { return "LD_LIBRARY_PATH=" + folder.Path(); }
};

TEST(TerminalLibrary, ARunWithoutAControllingTerminalNeverLoadsIt) {
  BrokenTerminalLibrary broken;
  ScratchFolder run;
  run.Write("BASEBALL.TXT", Question);
  CommandResult result = RunCommand({"env", broken.Setting(), TovcompBinary()}, run.Path());
  EXPECT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(result.errors, "");
  EXPECT_NE(result.output.find("Question # :  1 "), std::string::npos) << result.output;
  EXPECT_EQ(run.Read("TOVRANE.DAT").size(), 327u);
}

TEST(TerminalLibrary, WithoutItATerminalRunSaysWhyAndDrawsItsScreenByTheTypeName) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  BrokenTerminalLibrary broken;
  ScratchFolder run;
  run.Write("BASEBALL.TXT", Question);
  VtermScreen term;
  // Standard error into a file, to read what it says whole; the shell (dash)
  // loads no libtinfo of its own.
  term.Spawn(run.Path(), VtermScreen::Environment({"TERM=xterm", broken.Setting()}), "/bin/sh",
             {"-c", std::string("exec '") + TOVCOMP_BINARY + "' 2> said.txt"});
  ASSERT_EQ(WEXITSTATUS(term.WaitForExit()), 0);
  std::string said = run.Read("said.txt");
  EXPECT_EQ(said.rfind("tovcomp: the terminal database cannot be read: ", 0), 0u) << said;
  EXPECT_NE(said.find("libtinfo.so.6"), std::string::npos) << said;
  EXPECT_EQ(said.back(), '\n');
  // xterm is of a family that places the cursor: the screen as ever, in colour.
  EXPECT_EQ(term.RowText(3).substr(21, 36), "Tovrane Trivia DataBase Manager v2.0")
      << term.ScreenText();
  EXPECT_EQ(term.RowText(12).substr(33, 15), "Question # :  1");
  EXPECT_EQ(term.Cell(3, 22).foregroundIndex, 9);
  EXPECT_TRUE(term.CursorVisible());
  EXPECT_EQ(run.Read("TOVRANE.DAT").size(), 327u);
}

// Said on the terminal itself, the reason comes after the run's screen, once
// the terminal is put back, and is not drawn over.
TEST(TerminalLibrary, WithoutItTheReasonStandsOnTheTerminalAfterTheRun) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  BrokenTerminalLibrary broken;
  ScratchFolder run;
  run.Write("BASEBALL.TXT", Question);
  VtermScreen term;
  term.Spawn(run.Path(), VtermScreen::Environment({"TERM=xterm", broken.Setting()}), "/bin/sh",
             {"-c", std::string("exec '") + TOVCOMP_BINARY + "'"});
  ASSERT_EQ(WEXITSTATUS(term.WaitForExit()), 0);
  EXPECT_NE(term.ScreenText().find("tovcomp: the terminal database cannot be read: "),
            std::string::npos)
      << term.ScreenText();
  EXPECT_EQ(term.RowText(12).substr(33, 15), "Question # :  1") << "the run's screen stays";
}

TEST(TerminalLibrary, ATerminalRunWithItSaysNothingOnStandardError) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  ScratchFolder run;
  run.Write("BASEBALL.TXT", Question);
  VtermScreen term;
  term.Spawn(run.Path(), VtermScreen::Environment({"TERM=xterm-256color"}), "/bin/sh",
             {"-c", std::string("exec '") + TOVCOMP_BINARY + "' 2> said.txt"});
  ASSERT_EQ(WEXITSTATUS(term.WaitForExit()), 0);
  EXPECT_EQ(run.Read("said.txt"), "");
  EXPECT_EQ(term.Cell(3, 22).foregroundIndex, 203) << "light red of the 256-colour cube";
}

}  // namespace
