// SPDX-License-Identifier: MIT
// The built program on a terminal of its own: the abort key in every pass and
// in every form, the key prompt after a fatal error, and the terminal's modes
// put back however the run stops or is sent to the background (the signals
// that end it: run_signals_test.cc).
//
// The source is a named pipe where a test needs the program held mid-pass:
// the program then waits for each line the test hands it.
#include "support/terminal_run.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "support/run_command.h"
#include "support/scratch_folder.h"
#include "support/vterm_screen.h"

namespace {

using namespace std::chrono_literals;

// F10 while the source keeps the run waiting ends it there and then: the
// wait for the source is a step boundary too.
TEST(AbortKeyRun, F10DuringTheCountPassEndsTheRunEvenWhileItWaitsForTheSource) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  TerminalRun run;
  SlowSource source(run.folder);
  source.Feed(SampleLines(1));
  run.Start();
  ASSERT_TRUE(WaitUntilHeld(run.term, source)) << run.term.ScreenText();
  run.ExpectRawInput();
  // The break keys are keys: they neither stop the run nor are acted on here.
  run.term.Send("\x03\x1c\x1a");
  ASSERT_TRUE(run.StillRunning());

  run.term.SendKey(VTERM_KEY_FUNCTION(10));
  EXPECT_TRUE(Exited(run.term.WaitForExit(), 0)) << "ended without the next line";
  EXPECT_TRUE(run.WaitForCount(1)) << run.term.ScreenText();
  EXPECT_EQ(run.term.RowText(11), std::string(80, ' ')) << "no compile pass";
  EXPECT_EQ(run.term.RowText(14), std::string(80, ' ')) << "no error screen";
  EXPECT_FALSE(run.folder.Exists("TOVRANE.DAT"));
  EXPECT_TRUE(run.term.CursorVisible());
  run.ExpectUserModesBack();
}

// F10 in the middle of a question's seven lines: the records written before it
// stay whole, and the question under way is not written at all.
TEST(AbortKeyRun, F10DuringTheCompilePassKeepsEveryRecordWhole) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  ScratchFolder reference;
  reference.Write("BASEBALL.TXT", SampleLines(14));
  ASSERT_EQ(RunTovcomp(reference.Path()).status, 0);
  std::string firstRecord = reference.Read("TOVRANE.DAT").substr(0, 327);

  TerminalRun run;
  SlowSource source(run.folder);
  source.Feed(SampleLines(14));
  run.Start();
  ASSERT_TRUE(WaitUntilHeld(run.term, source)) << run.term.ScreenText();
  // The count pass closes its reader; the compile pass opens the pipe anew.
  ASSERT_TRUE(HandOverToTheCompilePass(run.term, source)) << run.term.ScreenText();
  source.Feed(SampleLines(10));
  // Question 1 written, three lines of question 2 read.
  ASSERT_TRUE(WaitUntilHeld(run.term, source)) << run.term.ScreenText();

  run.term.SendKey(VTERM_KEY_FUNCTION(10), VTERM_MOD_CTRL);
  run.term.Settle(200ms);
  source.Feed(SampleLine(11));
  source.End();

  EXPECT_TRUE(Exited(run.term.WaitForExit(), 0));
  EXPECT_EQ(run.folder.Read("TOVRANE.DAT"), firstRecord);
  EXPECT_TRUE(run.term.WaitForText(11, "Compiling..."));
  EXPECT_TRUE(run.term.WaitForText(12, "Question # :  1", 34)) << run.term.ScreenText();
  run.ExpectUserModesBack();
}

// Every key typed interrupts whatever system call the run is in at that
// moment: a run that works through a long source while keys keep coming
// writes the same database as one that nobody types at.
TEST(AbortKeyRun, KeysTypedWhileTheRunWorksChangeNothingInItsFiles) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  std::string source;
  for (int copy = 0; copy < 100; ++copy) source += SampleLines(210);
  ScratchFolder reference;
  reference.Write("BASEBALL.TXT", source);
  ASSERT_EQ(RunTovcomp(reference.Path()).status, 0);

  TerminalRun run;
  run.folder.Write("BASEBALL.TXT", source);
  run.Start();
  int typed = 0;
  // A run starved by its own key handling would never end: the typing stops
  // after a generous while, and the wait for the end fails.
  auto deadline = std::chrono::steady_clock::now() + 20s;
  while (run.term.Pump() && std::chrono::steady_clock::now() < deadline) {
    run.term.Send(typed % 2 == 0 ? "x" : "\x1b[A");
    ++typed;
  }
  // A sanitized build on a busy machine may still be compiling when the
  // typing stops; the rest of the run takes no keys and must end.
  EXPECT_TRUE(Exited(run.term.WaitForExit(60s), 0));
  EXPECT_GT(typed, 10) << "the keys came while the run worked";
  EXPECT_EQ(run.folder.Read("TOVRANE.DAT"), reference.Read("TOVRANE.DAT"));
  EXPECT_TRUE(run.term.WaitForText(12, "Question # :  3000", 34)) << run.term.ScreenText();
  run.ExpectUserModesBack();
}

TEST(AbortKeyRun, F10OnTheLineCountErrorScreenEndsTheRun) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  TerminalRun run;
  run.folder.Write("BASEBALL.TXT", SampleLines(8));
  run.Start();
  ASSERT_TRUE(run.term.WaitForText(17, "necessary corrections")) << run.term.ScreenText();
  run.term.SendKey(VTERM_KEY_FUNCTION(10));
  EXPECT_TRUE(Exited(run.term.WaitForExit(), 0));
  EXPECT_FALSE(run.folder.Exists("TOVRANE.DAT"));
  run.ExpectUserModesBack();
}

// Ctrl+C, Ctrl+\ and Ctrl+Z are keys like any other: each ends the wait of
// the error screen, and none is a signal to the run.
TEST(AbortKeyRun, BreakKeysEndTheErrorScreenLikeAnyKey) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  for (std::string_view key : {"\x03", "\x1c", "\x1a"}) {
    SCOPED_TRACE(static_cast<int>(key[0]));
    TerminalRun run;
    run.folder.Write("BASEBALL.TXT", SampleLines(8));
    run.Start();
    ASSERT_TRUE(run.term.WaitForText(17, "necessary corrections")) << run.term.ScreenText();
    run.term.Send(key);
    int status = run.term.WaitForExit();
    EXPECT_TRUE(Exited(status, 0)) << "status " << status;
    run.ExpectUserModesBack();
  }
}

TEST(AbortKeyRun, ThePromptAfterAFatalErrorIgnoresF10AndWaitsForAKey) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  TerminalRun run;
  run.Start();
  ASSERT_TRUE(run.term.WaitForText(9, "Press any key to return to system", 1))
      << run.term.ScreenText();
  EXPECT_EQ(run.term.RowText(6), std::string(80, ' '));
  EXPECT_TRUE(run.term.RowText(7).starts_with("File not found in module TOVCOMP  at address "))
      << run.term.RowText(7);
  EXPECT_EQ(run.term.RowText(8), std::string(80, ' '));

  run.term.SendKey(VTERM_KEY_FUNCTION(10));
  run.term.Send("\x1b[21;2~\x1b\x1b[21~");
  EXPECT_TRUE(run.StillRunning()) << "F10 in any form does not end the wait";
  EXPECT_TRUE(run.StillRunning());
  run.ExpectRawInput();

  run.term.Send("\x03");
  EXPECT_TRUE(Exited(run.term.WaitForExit(), 255));
  EXPECT_EQ(run.term.CursorRow(), 10) << "a line end after the key";
  EXPECT_EQ(run.term.CursorColumn(), 1);
  EXPECT_TRUE(run.term.CursorVisible());
  run.ExpectUserModesBack();
}

// Any key ends the prompt: one byte, a whole sequence, Esc on its own
// (recognised after its pause), a character of several bytes.
TEST(AbortKeyRun, AnyKeyEndsThePrompt) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  for (std::string_view key : {"y", "\x1b[A", "\x1bOP", "\x1b", "\xc3\xa9"}) {
    SCOPED_TRACE(Printable(key));
    TerminalRun run;
    run.Start();
    ASSERT_TRUE(run.term.WaitForText(9, "Press any key to return to system"))
        << run.term.ScreenText();
    ASSERT_TRUE(WaitUntilWaitingForAKey(run.term));
    run.term.Send(key);
    EXPECT_TRUE(Exited(run.term.WaitForExit(), 255));
    run.ExpectUserModesBack();
  }
}

struct F10Form {
  std::string_view bytes;
  const char* term;
  const char* what;
};

const F10Form F10Forms[] = {
    {"\x1b[21~", "xterm", "F10"},
    {"\x1b[21;2~", "xterm", "Shift+F10"},
    {"\x1b[21;5~", "xterm", "Ctrl+F10"},
    {"\x1b[21;3~", "xterm", "Alt+F10"},
    {"\x1b[21;6~", "xterm", "Ctrl+Shift+F10"},
    {"\x1b[21;4~", "xterm", "Alt+Shift+F10"},
    {"\x1b[21;7~", "tmux-256color", "Ctrl+Alt+F10 (tmux)"},
    {"\x1b[21;8~", "xterm", "Ctrl+Alt+Shift+F10"},
    {"\x1b[34~", "rxvt-unicode", "Shift+F10 (rxvt)"},
    {"\x1b[21^", "rxvt-unicode", "Ctrl+F10 (rxvt)"},
    {"\x1b\x1b[21~", "rxvt-unicode", "Alt+F10 (rxvt)"},
    {"\x1b[34^", "rxvt-unicode", "Ctrl+Shift+F10 (rxvt)"},
    {"\x1b\x1b[34~", "rxvt-unicode", "Alt+Shift+F10 (rxvt)"},
    {"\x1b\x1b[34^", "rxvt-unicode", "Ctrl+Alt+Shift+F10 (rxvt)"},
    {"\x1b[21~", "linux", "F10 and Ctrl+F10 (Linux console)"},
    {"\x1b[34~", "linux", "Shift+F10 (Linux console)"},
    {"\x1b[21~\x1b[21~\x1b[21~\x1b[21~\x1b[21~\x1b[21~", "xterm", "F10 held down"},
};

// Runs the program held in the count pass, lets `press` type there, then
// hands it one more line and the end of the source. Should the keys not be
// taken for F10, the run would go on to the error screen, wait there for a
// key and never end.
template <typename Press>
void ExpectAbortDuringTheCountPass(const std::string& termName, Press press) {
  ScratchFolder folder;
  SlowSource source(folder);
  source.Feed(SampleLines(1));
  VtermScreen term;
  term.Spawn(folder.Path(), VtermScreen::Environment({"TERM=" + termName}));
  ASSERT_TRUE(WaitUntilHeld(term, source)) << term.ScreenText();
  press(term);
  term.Settle(100ms);
  source.Feed(SampleLine(2));
  source.End();
  int status = term.WaitForExit(5s);
  EXPECT_TRUE(Exited(status, 0)) << "status " << status << "\n" << term.ScreenText();
  EXPECT_EQ(term.RowText(14), std::string(80, ' ')) << "no error screen";
}

TEST(AbortKeyRun, EveryFormOfF10Aborts) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  for (const F10Form& form : F10Forms) {
    SCOPED_TRACE(std::string(form.what) + ": " + Printable(form.bytes) + " TERM=" + form.term);
    ExpectAbortDuringTheCountPass(form.term, [&](VtermScreen& term) { term.Send(form.bytes); });
  }
}

// The same through libvterm's own keyboard, which encodes the modifiers
// itself, as a terminal does.
TEST(AbortKeyRun, F10WithModifiersFromTheEmulatorsKeyboardAborts) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  const VTermModifier modifiers[] = {
      VTERM_MOD_NONE, VTERM_MOD_SHIFT, VTERM_MOD_CTRL, VTERM_MOD_ALT,
      static_cast<VTermModifier>(VTERM_MOD_SHIFT | VTERM_MOD_CTRL | VTERM_MOD_ALT)};
  for (VTermModifier m : modifiers) {
    SCOPED_TRACE(static_cast<int>(m));
    ExpectAbortDuringTheCountPass(
        "xterm", [&](VtermScreen& term) { term.SendKey(VTERM_KEY_FUNCTION(10), m); });
  }
}

// Stopped from outside and continued (SIGSTOP cannot be caught): meanwhile
// a shell may have put its own modes on the terminal; the run takes raw input
// back and draws its whole screen again.
TEST(AbortKeyRun, AContinuedRunTakesTheTerminalBackAndRedraws) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  TerminalRun run;
  run.Start();
  ASSERT_TRUE(run.term.WaitForText(9, "Press any key to return to system"))
      << run.term.ScreenText();
  ASSERT_EQ(::kill(run.term.Pid(), SIGSTOP), 0);
  ASSERT_EQ(::tcsetattr(run.term.MasterFd(), TCSANOW, &run.userModes), 0);
  std::size_t before = run.term.Output().size();
  ASSERT_EQ(::kill(run.term.Pid(), SIGCONT), 0);
  run.term.Settle(300ms);
  EXPECT_NE(run.term.Output().find("Tovrane Trivia DataBase Manager", before), std::string::npos)
      << "the whole screen drawn again";
  run.ExpectRawInput();
  EXPECT_FALSE(run.term.CursorVisible());
  run.term.Send("k");
  EXPECT_TRUE(Exited(run.term.WaitForExit(), 255));
  run.ExpectUserModesBack();
}

// A stop request (SIGTSTP) puts the terminal back before the process stops.
// Here no shell's job control waits for the process, so the system does not
// stop it at all, and the run carries on with its own terminal.
TEST(AbortKeyRun, AStopRequestWithoutJobControlLeavesTheRunGoing) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  TerminalRun run;
  run.Start();
  ASSERT_TRUE(run.term.WaitForText(9, "Press any key to return to system"))
      << run.term.ScreenText();
  std::size_t before = run.term.Output().size();
  ASSERT_EQ(::kill(run.term.Pid(), SIGTSTP), 0);
  run.term.Settle(300ms);
  std::string after = run.term.Output().substr(before);
  std::size_t shown = after.find("\x1b[?25h");
  EXPECT_NE(shown, std::string::npos) << "the cursor shown before stopping";
  EXPECT_NE(after.find("\x1b[?25l", shown == std::string::npos ? 0 : shown), std::string::npos)
      << "and hidden again";
  run.ExpectRawInput();
  run.term.Send("k");
  EXPECT_TRUE(Exited(run.term.WaitForExit(), 255));
  run.ExpectUserModesBack();
}

char ProcessState(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t name = stat.rfind(')');
  return name == std::string::npos || name + 2 >= stat.size() ? '?' : stat[name + 2];
}

template <typename Condition>
bool WaitUntil(VtermScreen& term, Condition condition) {
  auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    term.Pump(10ms);
  }
  return true;
}

// The shell's first child: the program it started, -1 when none came.
pid_t ShellsJob(VtermScreen& term) {
  pid_t program = -1;
  bool started = WaitUntil(term, [&] {
    std::ifstream children("/proc/" + std::to_string(term.Pid()) + "/task/" +
                           std::to_string(term.Pid()) + "/children");
    return static_cast<bool>(children >> program);
  });
  return started ? program : -1;
}

// The run under an interactive shell with job control, started from its
// prompt on the slow source and held in the count pass: the program's pid.
pid_t StartJobAtAShellPrompt(VtermScreen& term, const ScratchFolder& folder,
                             const SlowSource& source) {
  term.Spawn(folder.Path(), VtermScreen::Environment({"TERM=xterm", "PS1=$ "}), "/bin/bash",
             {"--norc", "--noprofile", "-i"});
  if (!term.WaitForText(1, "$ ")) return -1;
  term.Send(std::string(TOVCOMP_BINARY) + "\r");
  pid_t program = ShellsJob(term);
  bool held = program > 0 && WaitUntil(term, [&] {
                SystemCall now = MainThreadCall(program);
                return (now.number == SYS_poll || now.number == SYS_ppoll) && source.Unread() == 0;
              });
  return held ? program : -1;
}

// Once the job is gone, the shell's word of its status is `said`
// ("EXIT=0"); then the shell is left.
void ExpectTheShellToldItsEnd(VtermScreen& term, pid_t program, const std::string& said) {
  ASSERT_TRUE(WaitUntil(term, [&] { return ProcessState(program) == '?'; }));
  term.Send("echo EXIT=$?\r");
  EXPECT_TRUE(WaitUntil(term, [&] { return term.ScreenText().find(said) != std::string::npos; }))
      << term.ScreenText();
  term.Send("exit\r");
  term.WaitForExit();
}

// The job stopped as Ctrl+Z stops it, the shell's word of it awaited, and
// sent on with bg: it runs again, in the background.
void StopAndSendToTheBackground(VtermScreen& term, pid_t program) {
  ASSERT_EQ(::kill(program, SIGTSTP), 0);
  ASSERT_TRUE(WaitUntil(term, [&] { return ProcessState(program) == 'T'; }));
  ASSERT_TRUE(WaitUntil(term, [&] {
    return term.ScreenText().find("Stopped") != std::string::npos;
  })) << term.ScreenText();
  term.Send("bg\r");
  ASSERT_TRUE(WaitUntil(term, [&] { return ProcessState(program) != 'T'; }));
}

// Under a shell with job control: stopped, sent on in the background, then
// brought back with fg. A running job gets no signal when it comes back to
// the foreground; the run must notice by itself, take raw input again and
// redraw, and F10 must work again.
TEST(AbortKeyRun, AJobBroughtBackToTheForegroundTakesTheTerminalBack) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  ScratchFolder folder;
  SlowSource source(folder);
  source.Feed(SampleLines(1));
  VtermScreen term;
  pid_t program = StartJobAtAShellPrompt(term, folder, source);
  ASSERT_GT(program, 0) << term.ScreenText();

  ASSERT_NO_FATAL_FAILURE(StopAndSendToTheBackground(term, program));
  std::size_t before = term.Output().size();
  term.Send("fg\r");
  ASSERT_TRUE(WaitUntil(term,
                        [&] {
                          termios now = term.TerminalModes();
                          return (now.c_lflag & (ICANON | ECHO | ISIG)) == 0;
                        }))
      << "raw input again once in the foreground\n"
      << term.ScreenText();
  // The whole screen is drawn again with the next frame: the next line's.
  source.Feed(SampleLine(2));
  ASSERT_TRUE(WaitUntil(term,
                        [&] {
                          return term.Output().find("Tovrane Trivia DataBase Manager", before) !=
                                 std::string::npos;
                        }))
      << "the whole screen drawn again\n"
      << Printable(term.Output().substr(before));

  ASSERT_TRUE(WaitUntil(term, [&] {
    long now = MainThreadCall(program).number;
    return (now == SYS_poll || now == SYS_ppoll) && source.Unread() == 0;
  }));
  term.SendKey(VTERM_KEY_FUNCTION(10));
  term.Settle(200ms);
  source.Feed(SampleLine(3));
  source.End();
  // A job once stopped leaves the rest of its command line undone: the status
  // is asked for afterwards.
  ExpectTheShellToldItsEnd(term, program, "EXIT=0");
}

// Stopped and sent on with bg, the run goes on with its work but draws
// nothing: the lines it reads meanwhile put no byte on the terminal, what the
// user types at the shell is all that appears there, and the modes stay the
// shell's. Brought back with fg it takes raw input again and draws its whole
// screen, counter and all, without waiting for another line.
TEST(AbortKeyRun, AJobInTheBackgroundDrawsNothingAndIsWholeAgainInTheForeground) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  ScratchFolder folder;
  SlowSource source(folder);
  source.Feed(SampleLines(1));
  VtermScreen term;
  pid_t program = StartJobAtAShellPrompt(term, folder, source);
  ASSERT_GT(program, 0) << term.ScreenText();
  std::vector<std::string> runScreen;
  for (int row = 1; row <= 9; ++row) runScreen.push_back(term.RowText(row));

  ASSERT_NO_FATAL_FAILURE(StopAndSendToTheBackground(term, program));
  ASSERT_TRUE(WaitUntil(term, [&] { return term.ScreenText().find('&') != std::string::npos; }))
      << term.ScreenText();
  term.Settle(200ms);
  termios shellModes = term.TerminalModes();
  std::string shellScreen = term.ScreenText();
  std::size_t before = term.Output().size();

  // Lines 2 to 5 read in the background.
  source.Feed(SampleLines(5).substr(SampleLines(1).size()));
  ASSERT_TRUE(WaitUntil(term, [&] {
    SystemCall now = MainThreadCall(program);
    return (now.number == SYS_poll || now.number == SYS_ppoll) && source.Unread() == 0;
  })) << "the run goes on reading in the background";
  term.Settle(300ms);
  EXPECT_EQ(Printable(term.Output().substr(before)), "") << "nothing drawn in the background";
  EXPECT_EQ(term.ScreenText(), shellScreen);
  term.Send("echo typed");
  term.Settle(300ms);
  EXPECT_EQ(Printable(term.Output().substr(before)), "echo typed")
      << "the shell's echo of the typing, and nothing else";
  EXPECT_TRUE(SameModes(term.TerminalModes(), shellModes))
      << "now " << DescribeModes(term.TerminalModes()) << "\nwas " << DescribeModes(shellModes);
  // Ctrl+U takes the typed line back.
  term.Send(
      "\x15"
      "fg\r");
  ASSERT_TRUE(WaitUntil(term,
                        [&] {
                          termios now = term.TerminalModes();
                          return (now.c_lflag & (ICANON | ECHO | ISIG)) == 0;
                        }))
      << "raw input again once in the foreground\n"
      << term.ScreenText();
  ASSERT_TRUE(term.WaitForText(9, "Counting Lines : 5", 32)) << term.ScreenText();
  term.Settle(200ms);
  for (int row = 1; row <= 8; ++row) {
    EXPECT_EQ(term.RowText(row), runScreen[row - 1]) << "row " << row;
  }
  for (int row = 10; row <= 25; ++row) {
    EXPECT_EQ(term.RowText(row), std::string(80, ' ')) << "row " << row << " cleared";
  }
  EXPECT_FALSE(term.CursorVisible());

  term.SendKey(VTERM_KEY_FUNCTION(10));
  ExpectTheShellToldItsEnd(term, program, "EXIT=0");
}

// Ended by a signal while in the background, the run leaves the terminal as
// the shell has it: the shell's modes, and none of the restoring bytes a run
// in the foreground writes.
TEST(AbortKeyRun, ARunEndedInTheBackgroundLeavesTheShellsTerminalAlone) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  ScratchFolder folder;
  SlowSource source(folder);
  source.Feed(SampleLines(1));
  VtermScreen term;
  pid_t program = StartJobAtAShellPrompt(term, folder, source);
  ASSERT_GT(program, 0) << term.ScreenText();
  ASSERT_NO_FATAL_FAILURE(StopAndSendToTheBackground(term, program));
  ASSERT_TRUE(WaitUntil(term, [&] { return term.ScreenText().find('&') != std::string::npos; }))
      << term.ScreenText();
  term.Settle(200ms);
  termios shellModes = term.TerminalModes();
  std::size_t before = term.Output().size();

  ASSERT_EQ(::kill(program, SIGTERM), 0);
  ASSERT_TRUE(WaitUntil(term, [&] { return ProcessState(program) == '?'; }));
  term.Settle(200ms);
  EXPECT_EQ(term.Output().find('\x1b', before), std::string::npos)
      << Printable(term.Output().substr(before));
  EXPECT_TRUE(SameModes(term.TerminalModes(), shellModes))
      << "now " << DescribeModes(term.TerminalModes()) << "\nwas " << DescribeModes(shellModes);
  term.Send("exit\r");
  term.WaitForExit();
}

// The key prompt in the background: the run waits on, draws nothing and
// leaves the keys typed at the shell to the shell; back in the foreground it
// shows the prompt's screen whole, and a key ends it.
TEST(AbortKeyRun, ThePromptInTheBackgroundWaitsForTheForeground) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  ScratchFolder folder;  // empty: "File not found", and the prompt waits
  VtermScreen term;
  term.Spawn(folder.Path(), VtermScreen::Environment({"TERM=xterm", "PS1=$ "}), "/bin/bash",
             {"--norc", "--noprofile", "-i"});
  ASSERT_TRUE(term.WaitForText(1, "$ ")) << term.ScreenText();
  term.Send(std::string(TOVCOMP_BINARY) + "\r");
  pid_t program = ShellsJob(term);
  ASSERT_GT(program, 0) << term.ScreenText();
  ASSERT_TRUE(term.WaitForText(9, "Press any key to return to system")) << term.ScreenText();
  ASSERT_TRUE(WaitUntil(term, [&] {
    long now = MainThreadCall(program).number;
    return now == SYS_poll || now == SYS_ppoll;
  }));
  std::vector<std::string> runScreen;
  for (int row = 1; row <= 9; ++row) runScreen.push_back(term.RowText(row));

  ASSERT_NO_FATAL_FAILURE(StopAndSendToTheBackground(term, program));
  ASSERT_TRUE(WaitUntil(term, [&] { return term.ScreenText().find('&') != std::string::npos; }))
      << term.ScreenText();
  term.Settle(200ms);
  std::size_t before = term.Output().size();
  term.Send("echo typed");
  term.Settle(300ms);
  EXPECT_EQ(Printable(term.Output().substr(before)), "echo typed");
  EXPECT_NE(ProcessState(program), '?') << "the typing is the shell's, not a key of the run";

  term.Send(
      "\x15"
      "fg\r");
  ASSERT_TRUE(WaitUntil(term, [&] { return term.RowText(10) == std::string(80, ' '); }))
      << term.ScreenText();
  term.Settle(200ms);
  for (int row = 1; row <= 9; ++row) {
    EXPECT_EQ(term.RowText(row), runScreen[row - 1]) << "row " << row;
  }
  termios now = term.TerminalModes();
  EXPECT_EQ(now.c_lflag & (ICANON | ECHO | ISIG), 0u) << DescribeModes(now);
  term.Send("k");
  ExpectTheShellToldItsEnd(term, program, "EXIT=255");
}

// Started in the background, the run works unseen, as one sent there with
// bg: it reads its source, draws nothing and leaves the shell's modes alone;
// fg brings it to the foreground, where it takes raw input and draws its
// whole screen.
TEST(AbortKeyRun, ARunStartedInTheBackgroundWorksUnseenUntilTheForeground) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  ScratchFolder folder;
  SlowSource source(folder);
  source.Feed(SampleLines(1));
  VtermScreen term;
  term.Spawn(folder.Path(), VtermScreen::Environment({"TERM=xterm", "PS1=$ "}), "/bin/bash",
             {"--norc", "--noprofile", "-i"});
  ASSERT_TRUE(term.WaitForText(1, "$ ")) << term.ScreenText();
  termios shellModes = term.TerminalModes();
  term.Send(std::string(TOVCOMP_BINARY) + " &\r");
  pid_t program = ShellsJob(term);
  ASSERT_GT(program, 0) << term.ScreenText();
  source.Feed(SampleLines(3).substr(SampleLines(1).size()));
  ASSERT_TRUE(WaitUntil(term, [&] {
    SystemCall now = MainThreadCall(program);
    return (now.number == SYS_poll || now.number == SYS_ppoll) && source.Unread() == 0;
  })) << "the run reads its source in the background";
  term.Settle(200ms);
  // Only the shell's bytes: none of the run's setup (the cursor hidden), no text.
  EXPECT_EQ(term.Output().find("\x1b[?25l"), std::string::npos) << Printable(term.Output());
  EXPECT_EQ(term.Output().find("Tovrane"), std::string::npos) << Printable(term.Output());
  EXPECT_TRUE(SameModes(term.TerminalModes(), shellModes))
      << "now " << DescribeModes(term.TerminalModes()) << "\nwas " << DescribeModes(shellModes);

  term.Send("fg\r");
  ASSERT_TRUE(term.WaitForText(9, "Counting Lines : 3", 32)) << term.ScreenText();
  ASSERT_TRUE(term.WaitForText(3, "Tovrane Trivia DataBase Manager")) << term.ScreenText();
  ASSERT_TRUE(WaitUntil(term, [&] {
    termios now = term.TerminalModes();
    return (now.c_lflag & (ICANON | ECHO | ISIG)) == 0;
  })) << DescribeModes(term.TerminalModes());
  EXPECT_FALSE(term.CursorVisible());
  term.SendKey(VTERM_KEY_FUNCTION(10));
  ExpectTheShellToldItsEnd(term, program, "EXIT=0");
}

// A window change asks for a full redraw; the key wait wakes for it.
TEST(AbortKeyRun, AWindowChangeRedrawsTheWaitingScreen) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  TerminalRun run;
  run.folder.Write("BASEBALL.TXT", SampleLines(8));
  run.Start();
  ASSERT_TRUE(run.term.WaitForText(17, "necessary corrections")) << run.term.ScreenText();
  std::size_t before = run.term.Output().size();
  // The same size again would not signal, and another would change the test.
  ::kill(run.term.Pid(), SIGWINCH);
  run.term.Settle(300ms);
  EXPECT_NE(run.term.Output().find("necessary corrections", before), std::string::npos);
  run.term.Send(" ");
  EXPECT_TRUE(Exited(run.term.WaitForExit(), 0));
}

}  // namespace
