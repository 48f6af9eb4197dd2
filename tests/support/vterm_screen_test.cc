// SPDX-License-Identifier: MIT
// The terminal harness itself, checked on a shell command whose output is
// known, so that a failing end-to-end test points at the program, not here.
#include "support/vterm_screen.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "support/scratch_folder.h"

namespace {

TEST(VtermScreenTest, ReadsBackTextColoursCursorAndExitStatus) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  ScratchFolder folder;
  VtermScreen term;
  term.Spawn(
      folder.Path(), VtermScreen::Environment({"TERM=xterm"}), "/bin/sh",
      {"-c",
       "printf '\\033[3;5H\\033[91mred\\033[5;97mW\\033[0m\\342\\226\\221\\033[?25l'; exit 3"});
  ASSERT_TRUE(term.WaitForText(3, "redW", 5));
  int status = term.WaitForExit();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);

  VtermCell r = term.Cell(3, 5);
  EXPECT_EQ(r.character, U'r');
  EXPECT_TRUE(r.foregroundIndexed);
  EXPECT_EQ(r.foregroundIndex, 9);
  EXPECT_FALSE(r.blink);
  VtermCell w = term.Cell(3, 8);
  EXPECT_EQ(w.foregroundIndex, 15);
  EXPECT_TRUE(w.blink);
  EXPECT_EQ(term.Cell(3, 9).character, U'\u2591');  // UTF-8 decoded
  EXPECT_TRUE(term.Cell(3, 9).foregroundDefault);
  EXPECT_EQ(term.Cell(1, 1).character, 0u);
  EXPECT_EQ(term.CursorRow(), 3);
  EXPECT_EQ(term.CursorColumn(), 10);
  EXPECT_FALSE(term.CursorVisible());
  EXPECT_FALSE(term.AltScreenUsed());
}

TEST(VtermScreenTest, SendsKeysAndSeesTheirEcho) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  ScratchFolder folder;
  VtermScreen term;
  term.Spawn(folder.Path(), VtermScreen::Environment({"TERM=xterm"}), "/bin/sh",
             {"-c", "stty raw -echo; printf ready; head -c 5 | od -An -c; exit 0"});
  ASSERT_TRUE(term.WaitForText(1, "ready"));
  term.SendKey(VTERM_KEY_FUNCTION(10));
  EXPECT_EQ(WEXITSTATUS(term.WaitForExit()), 0);
  EXPECT_NE(term.ScreenText().find("033   [   2   1   ~"), std::string::npos) << term.ScreenText();
}

// Keys typed at a program that writes without reading them: the terminal's
// input fills, and its output too while nobody takes it. The typing reads
// the output meanwhile, and gives up once the program has ended.
TEST(VtermScreenTest, TypingAtAProgramThatReadsNothingEndsWithIt) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  ScratchFolder folder;
  VtermScreen term;
  term.Spawn(folder.Path(), VtermScreen::Environment({"TERM=xterm"}), "/bin/sh",
             {"-c", "stty raw -echo; head -c 1000000 /dev/zero | tr '\\0' x; printf END"});
  EXPECT_FALSE(term.Send(std::string(1000000, 'k'), std::chrono::seconds(20)))
      << "the keys were all taken, by a program that reads none";
  EXPECT_EQ(WEXITSTATUS(term.WaitForExit()), 0);
  EXPECT_NE(term.Output().find("END"), std::string::npos);
}

}  // namespace
