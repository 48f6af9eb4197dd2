// SPDX-License-Identifier: MIT
// tovcomp's -h, --help, -V and --version as the built program answers them,
// wherever they stand: on standard output before anything of a run, so that a folder with a
// database in it comes out exactly as it went in.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "driver/command_line.h"
#include "support/run_command.h"
#include "support/scratch_folder.h"
#include "support/vterm_screen.h"

namespace {

// Every file of the folder with its bytes and its modification time.
std::map<std::string, std::string> Snapshot(const ScratchFolder& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
    std::string name = entry.path().filename();
    struct stat about {};
    ::stat(entry.path().c_str(), &about);
    files[name] = folder.Read(name) + "@" + std::to_string(about.st_mtim.tv_sec) + "." +
                  std::to_string(about.st_mtim.tv_nsec);
  }
  return files;
}

// A folder where a run would move the database aside and write a new one.
void FillWithARunsFiles(const ScratchFolder& folder) {
  folder.Write("BASEBALL.TXT", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n");
  folder.Write("TOVRANE.DAT", std::string(327, 'D'));
  folder.Write("OLDDATA", std::string(327, 'O'));
}

TEST(CommandLine, HelpAndVersionTouchNoFileAndExitZero) {
  struct {
    std::vector<std::string> arguments;
    std::string output;
  } cases[] = {
      {{"--help"}, UsageText()},
      {{"-h"}, UsageText()},
      {{"--version"}, VersionLine()},
      {{"-V"}, VersionLine()},
      // Wherever they stand; the first of them is answered.
      {{"BASEBALL.TXT", "-x", "--help"}, UsageText()},
      {{"--help", "--version"}, UsageText()},
      {{"now", "-V", "--help"}, VersionLine()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    for (bool withFiles : {true, false}) {
      ScratchFolder folder;
      if (withFiles) FillWithARunsFiles(folder);
      auto before = Snapshot(folder);
      std::vector<std::string> command{TovcompBinary()};
      command.insert(command.end(), c.arguments.begin(), c.arguments.end());
      CommandResult run = RunCommand(command, folder.Path());
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.output, c.output);
      EXPECT_EQ(run.errors, "");
      EXPECT_EQ(Snapshot(folder), before);
    }
  }
  EXPECT_NE(UsageText().find("tovcomp -h | --help | -V | --version"), std::string::npos);
}

TEST(CommandLine, AStandardOutputThatCannotTakeTheTextIsSaidAndExitsOne) {
  ScratchFolder folder;
  FillWithARunsFiles(folder);
  auto before = Snapshot(folder);
  CommandResult run = RunCommand(
      {"/bin/sh", "-c", "exec \"$0\" --help > /dev/full", TovcompBinary()}, folder.Path());
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.errors, "tovcomp: standard output: No space left on device\n");
  EXPECT_EQ(Snapshot(folder), before);
}

TEST(CommandLine, OnATerminalHelpIsPlainTextAndNoScreen) {
  if (!PseudoTerminalsUsable()) GTEST_SKIP() << "no pseudo-terminals here";
  ScratchFolder folder;
  FillWithARunsFiles(folder);
  auto before = Snapshot(folder);
  VtermScreen term;
  term.Spawn(folder.Path(), VtermScreen::Environment({"TERM=xterm-256color"}), TOVCOMP_BINARY,
             {"--version"});
  int status = term.WaitForExit();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::string line = VersionLine();
  EXPECT_EQ(term.Output(), line.substr(0, line.size() - 1) + "\r\n")
      << "no escape sequence, no cleared screen";
  EXPECT_EQ(Snapshot(folder), before);
}

}  // namespace
