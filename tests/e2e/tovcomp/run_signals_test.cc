// SPDX-License-Identifier: MIT
// Signals sent to a run from outside in the middle of the count pass, one
// case for every signal whose default action ends or stops a process: those
// that end it put the terminal back first (its modes exactly, the cursor
// shown, the text left on the screen), then the signal has its way; those
// the run ignores, or that only stop it, leave it going with its terminal.
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <sys/wait.h>

#include <chrono>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/terminal_run.h"
#include "support/vterm_screen.h"

namespace {

using namespace std::chrono_literals;

// What a signal does to a run held in its count pass.
enum class Outcome {
  EndsTheRun,    // the process ends of the signal, the terminal put back first
  Ignored,       // the run goes on and writes nothing
  StopNotTaken,  // the terminal put back for a stop that a process group without
                 // job control does not take; then the run takes it again
};

struct SentSignal {
  int number;
  Outcome outcome;
};

// For gtest's messages: the signal's name rather than the case's bytes.
void PrintTo(const SentSignal& sent, std::ostream* out) {
  *out << sigdescr_np(sent.number);
}

std::vector<SentSignal> SignalCases() {
  std::vector<SentSignal> cases = {
      // Sent to end a process.
      {SIGTERM, Outcome::EndsTheRun},
      {SIGHUP, Outcome::EndsTheRun},  // the terminal gone: its modes are still put back
      {SIGQUIT, Outcome::EndsTheRun},
      {SIGUSR1, Outcome::EndsTheRun},  // timeout -s USR1
      {SIGUSR2, Outcome::EndsTheRun},
      {SIGPWR, Outcome::EndsTheRun},
      {SIGSTKFLT, Outcome::EndsTheRun},
      // Timers and limits of the process.
      {SIGALRM, Outcome::EndsTheRun},  // timeout -s ALRM
      {SIGVTALRM, Outcome::EndsTheRun},
      {SIGPROF, Outcome::EndsTheRun},
      {SIGXCPU, Outcome::EndsTheRun},  // ulimit -t
      // Faults, here sent from outside.
      {SIGSEGV, Outcome::EndsTheRun},
      {SIGABRT, Outcome::EndsTheRun},
      {SIGBUS, Outcome::EndsTheRun},
      {SIGFPE, Outcome::EndsTheRun},
      {SIGILL, Outcome::EndsTheRun},
      {SIGTRAP, Outcome::EndsTheRun},
      {SIGSYS, Outcome::EndsTheRun},
      // Ignored by the run on purpose: Ctrl+C is a key, a write to a gone
      // reader or past the size limit fails instead.
      {SIGINT, Outcome::Ignored},
      {SIGPIPE, Outcome::Ignored},
      {SIGXFSZ, Outcome::Ignored},
      // The keyboard watch's signal: one more look at the terminal.
      {SIGIO, Outcome::Ignored},
      // Stops, which the terminal's own process group (no shell's job
      // control above it) does not take.
      {SIGTSTP, Outcome::StopNotTaken},
      {SIGTTIN, Outcome::StopNotTaken},
      {SIGTTOU, Outcome::StopNotTaken},
  };
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) {
    cases.push_back({number, Outcome::EndsTheRun});
  }
  return cases;
}

std::string SignalName(const testing::TestParamInfo<SentSignal>& info) {
  int number = info.param.number;
  if (number >= SIGRTMIN) return "RTMIN_plus_" + std::to_string(number - SIGRTMIN);
  const char* name = sigabbrev_np(number);
  return name != nullptr ? name : std::to_string(number);
}

// Pumps until `bytes` have come from the program after `from` in its output.
bool WaitForBytesAfter(VtermScreen& term, std::size_t from, std::string_view bytes) {
  auto deadline = std::chrono::steady_clock::now() + 10s;
  while (term.Output().find(bytes, from) == std::string::npos) {
    if (std::chrono::steady_clock::now() >= deadline || !term.Pump(10ms)) return false;
  }
  return true;
}

class RunSignal : public testing::TestWithParam<SentSignal> {};

TEST_P(RunSignal, EndsTheRunWithTheTerminalPutBackOrLeavesItGoing) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  const SentSignal sent = GetParam();
  TerminalRun run;
  SlowSource source(run.folder);
  source.Feed(SampleLines(1));
  run.Start();
  ASSERT_TRUE(WaitUntilHeld(run.term, source)) << run.term.ScreenText();
  EXPECT_FALSE(run.term.CursorVisible());
  std::size_t before = run.term.Output().size();
  ASSERT_EQ(::kill(run.term.Pid(), sent.number), 0);

  if (sent.outcome != Outcome::EndsTheRun) {
    if (sent.outcome == Outcome::StopNotTaken) {
      // The cursor shown before the stop, and hidden again after it.
      ASSERT_TRUE(WaitForBytesAfter(run.term, before, "\x1b[?25h"));
      ASSERT_TRUE(
          WaitForBytesAfter(run.term, run.term.Output().find("\x1b[?25h", before), "\x1b[?25l"));
    } else {
      run.term.Settle(300ms);
      EXPECT_EQ(Printable(run.term.Output().substr(before)), "") << "nothing written";
    }
    ASSERT_TRUE(run.StillRunning()) << "status " << run.term.WaitForExit();
    run.ExpectRawInput();
    EXPECT_FALSE(run.term.CursorVisible());
    // And still reads its keys.
    run.term.SendKey(VTERM_KEY_FUNCTION(10));
    EXPECT_TRUE(Exited(run.term.WaitForExit(), 0)) << run.term.ScreenText();
    run.ExpectUserModesBack();
    EXPECT_TRUE(run.term.CursorVisible());
    return;
  }

  int status = run.term.WaitForExit();
  EXPECT_TRUE(status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == sent.number)
      << "status " << status;
  run.ExpectUserModesBack();
  EXPECT_TRUE(run.term.CursorVisible());
  EXPECT_NE(run.term.Output().find("\x1b[?7h", before), std::string::npos) << "line wrap on";
  EXPECT_EQ(run.term.Output().find("\x1b[2J", before), std::string::npos) << "nothing cleared";
  // The counter of the line read is on the screen, and the cursor below it,
  // where the shell's own message then goes.
  EXPECT_TRUE(run.WaitForCount(1)) << run.term.ScreenText();
  EXPECT_EQ(run.term.CursorRow(), 10);
  EXPECT_EQ(run.term.CursorColumn(), 1);
}

// In an empty folder the run waits at its key prompt after "File not found":
// `timeout -s USR1` or a kill then ends it with the terminal put back.
TEST(RunSignalAtThePrompt, EndsTheRunWithTheTerminalPutBack) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  TerminalRun run;
  run.Start();
  ASSERT_TRUE(run.term.WaitForText(9, "Press any key to return to system"))
      << run.term.ScreenText();
  ASSERT_TRUE(WaitUntilWaitingForAKey(run.term));
  ASSERT_EQ(::kill(run.term.Pid(), SIGUSR1), 0);
  int status = run.term.WaitForExit();
  EXPECT_TRUE(status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == SIGUSR1)
      << "status " << status;
  run.ExpectUserModesBack();
  EXPECT_TRUE(run.term.CursorVisible());
  EXPECT_TRUE(run.term.RowText(9).starts_with("Press any key to return to system"))
      << run.term.ScreenText();
}

INSTANTIATE_TEST_SUITE_P(EveryEndingOrStoppingSignal, RunSignal, testing::ValuesIn(SignalCases()),
                         SignalName);

}  // namespace
