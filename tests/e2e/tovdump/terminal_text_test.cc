// SPDX-License-Identifier: MIT
// What tovdump writes where a person reads it: on a terminal the source of
// the plain dump and of the import is text (UTF-8), while a pipe gets the
// exact bytes; --json is text unless --bytes asks for the bytes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "support/dump_test_support.h"
#include "support/vterm_screen.h"

namespace {

// "Montréal" in the two forms: code page 437's 0x82, and UTF-8's C3 A9.
const std::string Bytes =
    "Montr\x82"
    "al";
const std::string Text =
    "Montr\xC3\xA9"
    "al";

struct TerminalCase {
  const char* why;
  std::vector<std::string> args;
  std::string shown;   // a part of what the terminal gets
  std::string absent;  // what it must not get
};

TEST(TerminalText, APersonReadsTextAPipeGetsBytes) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  const TerminalCase cases[] = {
      {"the plain dump", {"TOVRANE.DAT"}, Text + "\r", Bytes},
      {"the import without -o", {"--import", "q.csv"}, Text + "\r", Bytes},
      {"the dump with --bytes keeps the bytes", {"--bytes", "TOVRANE.DAT"}, Bytes, Text},
      {"--json", {"--json", "TOVRANE.DAT"}, "\"" + Text + "\"", "\\u0082"},
      {"--json --bytes", {"--json", "--bytes", "TOVRANE.DAT"}, "\"Montr\\u0082al\"", Text},
  };
  ScratchFolder folder;
  folder.Write("TOVRANE.DAT", MakeRecord(1, {"Q", "", Bytes, "b", "c", "d", "1"}));
  folder.Write("q.csv",
               "question,answer1,answer2,answer3,answer4,correct\r\nQ," + Text + ",b,c,d,1\r\n");
  for (const TerminalCase& c : cases) {
    SCOPED_TRACE(c.why);
    VtermScreen term;
    term.Spawn(folder.Path(), VtermScreen::Environment({"TERM=xterm"}), TOVDUMP_BINARY, c.args);
    int status = term.WaitForExit();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(term.Output().find(c.shown), std::string::npos) << term.Output();
    EXPECT_EQ(term.Output().find(c.absent), std::string::npos) << term.Output();
  }
  // Redirected, the same commands give the bytes the files hold.
  EXPECT_EQ(RunTovdump({"TOVRANE.DAT"}, folder.Path()).output,
            "Q\r\n\r\n" + Bytes + "\r\nb\r\nc\r\nd\r\n1\r\n");
  EXPECT_EQ(RunTovdump({"--import", "q.csv"}, folder.Path()).output,
            "Q\r\n\r\n" + Bytes + "\r\nb\r\nc\r\nd\r\n1\r\n");
}

}  // namespace
