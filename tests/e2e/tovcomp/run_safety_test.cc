// SPDX-License-Identifier: MIT
// What a run does for the files it is trusted with, provoked for real: a
// second run in the same folder, failures of the syncs and of the database's
// close (injected into the very system calls with strace), a source that is
// a pipe with no writer or without end, or a device, symbolic links in the
// database's place, a standard output that takes nothing or is closed, and a source that
// loses lines between its two passes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/run_command.h"
#include "support/scratch_folder.h"
#include "support/system_call_trace.h"
#include "support/terminal_run.h"
#include "support/unfinished_mark_probe.h"
#include "support/vterm_screen.h"

namespace {

using namespace std::chrono_literals;

const std::string Database(
    "\x01\x00"
    "the current database",
    22);
const std::string Previous(
    "\x01\x00"
    "the previous database",
    23);

// The report line's message and address, "File not found at 8ABB:0016", or
// "(no report)".
std::string ReportIn(const std::string& output) {
  const std::string middle = " in module TOVCOMP  at address ";
  std::size_t at = output.rfind(middle);
  if (at == std::string::npos) return "(no report)";
  std::size_t start = output.rfind("\r\n", at);
  start = start == std::string::npos ? 0 : start + 2;
  return output.substr(start, at - start) + " at " + output.substr(at + middle.size(), 9);
}

// tovcomp under strace, standard output a pipe; `options` go to strace.
CommandResult RunTovcompTraced(const ScratchFolder& folder,
                               const std::vector<std::string>& options) {
  return RunTraced(folder, options, {TOVCOMP_BINARY});
}

// A second run while the first writes the database stops at its first probe
// and changes nothing; the first goes on undisturbed.
TEST(RunSafety, ASecondRunInTheFolderIsRefusedWhileTheFirstWrites) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  ScratchFolder folder;
  folder.Write("TOVRANE.DAT", Database);
  folder.Write("OLDDATA", Previous);
  SlowSource source(folder);
  source.Feed(SampleLines(14));
  VtermScreen first;
  first.Spawn(folder.Path(), VtermScreen::Environment({"TERM=xterm"}));
  ASSERT_TRUE(WaitUntilHeld(first, source)) << first.ScreenText();
  ASSERT_TRUE(HandOverToTheCompilePass(first, source)) << first.ScreenText();
  source.Feed(SampleLines(10));  // question 1 written, question 2 under way
  ASSERT_TRUE(WaitUntilHeld(first, source));
  ASSERT_EQ(folder.Read("TOVRANE.DAT").size(), 327u);

  // Refused at once, or let in: then it would wait for the source with the
  // first, and the test ends after a few seconds with what it saw.
  CommandLimits fewSeconds;
  fewSeconds.timeLimit = 5s;
  CommandResult second = RunTovcomp(folder.Path(), fewSeconds);
  ASSERT_FALSE(second.timedOut) << "the second run was let in while the first writes";
  EXPECT_EQ(second.status, 255);
  EXPECT_EQ(ReportIn(second.output), "Permission denied at C125:002E") << "at its first probe";
  EXPECT_EQ(folder.Read("OLDDATA"), Database) << "the previous database is kept";
  EXPECT_EQ(folder.Read("TOVRANE.DAT").size(), 327u) << "the first run's file untouched";

  source.Feed(SampleLines(14).substr(SampleLines(10).size()));
  source.End();
  EXPECT_TRUE(Exited(first.WaitForExit(), 0));
  EXPECT_EQ(folder.Read("TOVRANE.DAT").size(), 2 * 327u);
  EXPECT_EQ(folder.Read("OLDDATA"), Database);
  // Once the first has ended, the folder is free again.
  ::unlink(folder.PathOf("BASEBALL.TXT").c_str());
  folder.Write("BASEBALL.TXT", SampleLines(7));
  EXPECT_EQ(RunTovcomp(folder.Path()).status, 0);
}

// The database is marked unfinished at its open and synced before its
// close; the mark goes only after that sync, and its removal is synced too;
// the folder is synced after the database was created, before the run ends.
// A failure of any of them is the run's, and leaves the mark wherever the
// records may not be on the medium.
TEST(RunSafety, SuccessWaitsUntilTheDatabaseAndTheFolderAreOnTheMedium) {
  if (!SystemCallTracingUsable()) GTEST_SKIP() << "strace cannot trace here";
  ScratchFolder folder;
  folder.Write("BASEBALL.TXT", SampleLines(14));
  CommandResult run = RunTovcompTraced(
      folder, {"-e", "trace=openat,fsetxattr,fremovexattr,fsync,close,exit_group"});
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string database = "TOVRANE.DAT>";
  const std::string mark = ", \"user.tovcomp.unfinished\"";
  std::vector<std::string> wanted = {"openat(AT_FDCWD<" + folder.Path() + ">, \"TOVRANE.DAT\"",
                                     "fsetxattr(",
                                     database + mark,
                                     "fsync(",
                                     database + ")",
                                     "fremovexattr(",
                                     database + mark,
                                     "fsync(",
                                     database + ")",
                                     "close(",
                                     database + ")",
                                     "fsync(",
                                     "<" + folder.Path() + ">)",
                                     "exit_group(0)"};
  // In this order: the database's open and its mark, its sync, the mark's
  // removal and its sync, the close, the folder's sync, the end.
  std::string trace;
  for (const std::string& line : TraceLines(folder)) trace += line + "\n";
  std::size_t at = 0;
  for (const std::string& piece : wanted) {
    at = trace.find(piece, at);
    ASSERT_NE(at, std::string::npos) << "no " << piece << " after the one before in\n" << trace;
  }
  EXPECT_FALSE(CarriesUnfinishedMark(folder.PathOf("TOVRANE.DAT")));

  struct {
    const char* why;
    std::string inject;
    const char* report;
    bool markedAfter;
    // clang-format off
  } failures[] = {
      {"the database's sync fails", "fsync:error=EIO:when=1", "Device fault at 8ABB:0030", true},
      {"the disk fills at the database's sync", "fsync:error=ENOSPC:when=1",
       "Disk full at 8ABB:0030", true},
      {"the mark cannot be taken off", "fremovexattr:error=EIO:when=1",
       "Device fault at 8ABB:0030", true},
      {"the sync of the mark's removal fails", "fsync:error=EIO:when=2",
       "Device fault at 8ABB:0030", false},
      {"the folder's sync fails", "fsync:error=EIO:when=3", "Device fault at 8ABB:0031", false},
      {"the disk has no room for the mark", "fsetxattr:error=ENOSPC:when=1",
       "Disk full at 8ABB:0021", true},
  };
  // clang-format on
  for (const auto& f : failures) {
    ::unlink(folder.PathOf("TOVRANE.DAT").c_str());
    CommandResult failed = RunTovcompTraced(
        folder, {"-e", "trace=fsync,fsetxattr,fremovexattr", "-e", "inject=" + f.inject});
    EXPECT_EQ(failed.status, 255) << f.why;
    EXPECT_EQ(ReportIn(failed.output), f.report) << f.why;
    if (f.inject.starts_with("fsetxattr")) continue;  // the injected failure set no mark
    EXPECT_EQ(CarriesUnfinishedMark(folder.PathOf("TOVRANE.DAT")), f.markedAfter) << f.why;
  }
}

// A file system without extended attributes: the mark is the marker beside
// the database, on the medium with its name before the first record, and
// deleted once the records are, the folder's sync after it.
TEST(RunSafety, WhereNoAttributeCanBeMadeTheMarkerIsDurableBeforeTheFirstRecord) {
  if (!SystemCallTracingUsable()) GTEST_SKIP() << "strace cannot trace here";
  ScratchFolder folder;
  folder.Write("BASEBALL.TXT", SampleLines(14));
  CommandResult run =
      RunTovcompTraced(folder, {"-e", "trace=fsetxattr,fsync,fremovexattr,write,unlink", "-e",
                                "inject=fsetxattr:error=EOPNOTSUPP"});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(ReportIn(run.output), "(no report)");
  EXPECT_EQ(folder.Read("TOVRANE.DAT").size(), 2 * 327u);
  EXPECT_FALSE(folder.Exists(".tovcomp-unfinished"));
  const std::string marker = folder.Path() + "/.tovcomp-unfinished>";
  const std::string database = folder.Path() + "/TOVRANE.DAT>";
  const std::string inFolder = "<" + folder.Path() + ">)";
  std::vector<std::string> calls;
  for (const std::string& line : TraceLines(folder)) {
    std::string call = line.substr(0, line.find('('));
    if (call == "fremovexattr") calls.push_back(call);
    if (call == "fsync" || (call == "write" && line.find(database) != std::string::npos) ||
        (call == "write" && line.find(marker) != std::string::npos)) {
      bool isMarker = line.find(marker) != std::string::npos;
      bool isDatabase = line.find(database) != std::string::npos;
      calls.push_back(call + (isMarker                                   ? " marker"
                              : isDatabase                               ? " database"
                              : line.find(inFolder) != std::string::npos ? " folder"
                                                                         : " other"));
    }
    if (call == "unlink" && line.find(".tovcomp-unfinished") != std::string::npos) {
      calls.push_back("unlink marker");
    }
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"write marker", "fsync marker", "fsync folder",
                                             "write database", "write database", "fsync database",
                                             "unlink marker", "fsync folder"}));
}

// A write-back error that a network file system reports only at the close.
TEST(RunSafety, AFailedCloseOfTheDatabaseIsAFailedWrite) {
  if (!SystemCallTracingUsable()) GTEST_SKIP() << "strace cannot trace here";
  ScratchFolder folder;
  folder.Write("BASEBALL.TXT", SampleLines(7));
  ASSERT_EQ(RunTovcompTraced(folder, {"-e", "trace=close"}).status, 0);
  // Which close is the database's: the last of TOVRANE.DAT.
  int nth = 0, count = 0;
  for (const std::string& line : TraceLines(folder)) {
    if (!line.starts_with("close(")) continue;
    ++count;
    if (line.find("/TOVRANE.DAT>)") != std::string::npos) nth = count;
  }
  ASSERT_GT(nth, 0);
  ::unlink(folder.PathOf("TOVRANE.DAT").c_str());
  CommandResult run = RunTovcompTraced(
      folder, {"-e", "trace=close", "-e", "inject=close:error=EIO:when=" + std::to_string(nth)});
  EXPECT_EQ(run.status, 255);
  EXPECT_EQ(ReportIn(run.output), "Device fault at 8ABB:0030");
}

// A named pipe at `path` that a child process fills with NUL bytes until
// its reader goes: one line without end, of bytes that are all dropped.
pid_t StartEndlessWriter(const std::string& path) {
  pid_t writer = ::fork();
  if (writer == 0) {
    int fd = ::open(path.c_str(), O_WRONLY);
    static const char Zeros[4096] = {};
    while (fd >= 0 && ::write(fd, Zeros, sizeof Zeros) > 0) {
    }
    ::_exit(0);
  }
  return writer;
}

// F10 ends the run while the source keeps it waiting however it does: a named
// pipe that nobody writes, or one that gives bytes without end.
TEST(RunSafety, F10EndsTheRunWhateverTheSourceIs) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  for (bool endless : {false, true}) {
    SCOPED_TRACE(endless ? "a named pipe of NUL bytes, one endless line"
                         : "a named pipe, no writer");
    ScratchFolder folder;
    ASSERT_EQ(::mkfifo(folder.PathOf("BASEBALL.TXT").c_str(), 0644), 0);
    pid_t writer = endless ? StartEndlessWriter(folder.PathOf("BASEBALL.TXT")) : -1;
    VtermScreen term;
    term.Spawn(folder.Path(), VtermScreen::Environment({"TERM=xterm"}));
    EXPECT_TRUE(term.WaitForText(3, "Tovrane Trivia DataBase Manager")) << term.ScreenText();
    term.Settle(300ms);
    EXPECT_TRUE(term.Pump(0ms)) << "still reading";
    term.SendKey(VTERM_KEY_FUNCTION(10));
    EXPECT_TRUE(Exited(term.WaitForExit(5000ms), 0));
    EXPECT_FALSE(folder.Exists("TOVRANE.DAT"));
    if (writer > 0) {
      ::kill(writer, SIGKILL);
      ::waitpid(writer, nullptr, 0);
    }
  }
}

// A source is read from a file or a pipe, never from a device, whose bytes
// may never end: a device is refused at the source's open, after the
// rotation, before a database is made.
TEST(RunSafety, ASourceThatIsADeviceIsRefusedAtItsOpen) {
  struct Row {
    const char* why;
    const char* target;  // what BASEBALL.TXT links to
    std::string input;   // standard input, a pipe
    const char* report;
  } rows[] = {
      {"bytes without end", "/dev/zero", "", "Path/File access error at 8ABB:0016"},
      {"a device that is empty is still a device", "/dev/null", "",
       "Path/File access error at 8ABB:0016"},
      // A pipe is read: the count pass takes its seven lines, and the compile
      // pass, which opens it anew, finds it drained.
      {"standard input, a pipe", "/dev/stdin", SampleLines(7),
       "Input past end of file at 8ABB:0024"},
  };
  for (const Row& row : rows) {
    ScratchFolder folder;
    folder.Write("TOVRANE.DAT", Database);
    ASSERT_EQ(::symlink(row.target, folder.PathOf("BASEBALL.TXT").c_str()), 0);
    CommandResult run = RunCommand({TOVCOMP_BINARY}, folder.Path(), row.input);
    EXPECT_EQ(run.status, 255) << row.why;
    EXPECT_EQ(ReportIn(run.output), row.report) << row.why;
    EXPECT_EQ(folder.Read("OLDDATA"), Database) << row.why << ": the rotation ran";
  }
}

// A symbolic link that points nowhere is a file that holds no data: it goes,
// and nothing is created where it pointed.
TEST(RunSafety, ALinkThatPointsNowhereCreatesNothingOutsideTheFolder) {
  ScratchFolder outside;
  for (const char* name : {"TOVRANE.DAT", "OLDDATA"}) {
    SCOPED_TRACE(name);
    ScratchFolder folder;
    folder.Write("BASEBALL.TXT", SampleLines(7));
    if (std::string(name) == "OLDDATA") folder.Write("TOVRANE.DAT", Database);
    std::string target = outside.PathOf(std::string("made-through-") + name);
    ASSERT_EQ(::symlink(target.c_str(), folder.PathOf(name).c_str()), 0);
    CommandResult run = RunTovcomp(folder.Path());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(outside.Exists(std::string("made-through-") + name));
    EXPECT_EQ(folder.Read("TOVRANE.DAT").size(), 327u);
    struct stat previous {};
    if (std::string(name) == "OLDDATA") {
      EXPECT_EQ(folder.Read("OLDDATA"), Database);
      ASSERT_EQ(::lstat(folder.PathOf("OLDDATA").c_str(), &previous), 0);
      EXPECT_TRUE(S_ISREG(previous.st_mode)) << "the link went, the database took its name";
    } else {
      EXPECT_FALSE(folder.Exists("OLDDATA"));
    }
  }
}

// A link planted in the database's place after the rotation: the records are
// never written through it.
TEST(RunSafety, TheDatabaseIsNeverWrittenThroughALink) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  ScratchFolder outside;
  outside.Write("precious", "bytes that must stay");
  ScratchFolder folder;
  SlowSource source(folder);
  source.Feed(SampleLines(7));
  VtermScreen term;
  term.Spawn(folder.Path(), VtermScreen::Environment({"TERM=xterm"}));
  ASSERT_TRUE(WaitUntilHeld(term, source)) << term.ScreenText();
  ASSERT_EQ(::symlink(outside.PathOf("precious").c_str(), folder.PathOf("TOVRANE.DAT").c_str()), 0);
  ASSERT_TRUE(HandOverToTheCompilePass(term, source)) << term.ScreenText();
  source.Feed(SampleLines(7));
  source.End();
  // Below the heading: the open of the database fails.
  ASSERT_TRUE(term.WaitForText(13, "Path/File access error", 1)) << term.ScreenText();
  EXPECT_TRUE(term.RowText(13).find("at address 8ABB:0021") != std::string::npos);
  ASSERT_TRUE(WaitUntilWaitingForAKey(term));
  term.Send("x");
  EXPECT_TRUE(Exited(term.WaitForExit(), 255));
  EXPECT_EQ(outside.Read("precious"), "bytes that must stay");
}

// A report that standard output cannot take is said on standard error.
TEST(RunSafety, ALostReportIsSaidOnStandardError) {
  ScratchFolder folder;
  CommandResult run = RunCommand(
      {"/bin/sh", "-c", std::string("exec '") + TOVCOMP_BINARY + "' >/dev/full"}, folder.Path());
  EXPECT_EQ(run.status, 255);
  EXPECT_EQ(run.errors,
            "tovcomp: standard output could not be written: No space left on device\n"
            "File not found in module TOVCOMP  at address 8ABB:0016\n");
  folder.Write("BASEBALL.TXT", SampleLines(7));
  run = RunCommand({"/bin/sh", "-c", std::string("exec '") + TOVCOMP_BINARY + "' >/dev/full"},
                   folder.Path());
  EXPECT_EQ(run.status, 0) << "the run itself went well";
  EXPECT_EQ(run.errors, "tovcomp: standard output could not be written: No space left on device\n");
}

// A standard stream closed by the caller is not taken by a file of the run:
// its failure is told as a closed stream's, and the database comes out whole.
TEST(RunSafety, AClosedStandardStreamFailsAsClosed) {
  struct {
    const char* redirection;
    std::string errors;
  } cases[] = {
      {"</dev/null >&-", "tovcomp: standard output could not be written: Bad file descriptor\n"},
      {"<&- >/dev/null", ""},
      // Nothing can be said with standard error closed too.
      {"<&- >&- 2>&-", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.redirection);
    ScratchFolder folder;
    folder.Write("BASEBALL.TXT", SampleLines(14));
    CommandResult run =
        RunCommand({"/bin/sh", "-c", std::string("exec '") + TOVCOMP_BINARY + "' " + c.redirection},
                   folder.Path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, c.errors);
    EXPECT_EQ(folder.Read("TOVRANE.DAT").size(), 2U * 327U);
  }
}

// The compile pass finds fewer lines than the count pass counted: questions
// are missing, and the run says so instead of ending well.
TEST(RunSafety, ASourceThatLostLinesSinceTheyWereCountedEndsTheRun) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  ScratchFolder folder;
  SlowSource source(folder);
  source.Feed(SampleLines(14));
  VtermScreen term;
  term.Spawn(folder.Path(), VtermScreen::Environment({"TERM=xterm"}));
  ASSERT_TRUE(WaitUntilHeld(term, source)) << term.ScreenText();
  ASSERT_TRUE(HandOverToTheCompilePass(term, source)) << term.ScreenText();
  source.Feed(SampleLines(7));  // one question of the two counted
  source.End();
  ASSERT_TRUE(term.WaitForText(14, "Input past end of file", 1)) << term.ScreenText();
  EXPECT_TRUE(term.RowText(14).find("at address 8ABB:0024") != std::string::npos);
  ASSERT_TRUE(WaitUntilWaitingForAKey(term));
  term.Send("x");
  EXPECT_TRUE(Exited(term.WaitForExit(), 255));
  EXPECT_EQ(folder.Read("TOVRANE.DAT").size(), 327u) << "the question read is kept";
}

}  // namespace
