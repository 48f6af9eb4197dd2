// SPDX-License-Identifier: MIT
// tovcomp --help and --version: recognised only as the only argument, answered
// on standard output before anything of a run, so that a folder with a
// database in it comes out exactly as it went in.
#include "driver/command_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "console/screen_texts.h"
#include "support/run_command.h"
#include "support/scratch_folder.h"
#include "support/vterm_screen.h"

namespace {

TEST(CommandLine, OnlyTheExactArgumentAloneIsAnswered) {
  struct {
    std::vector<const char*> argv;
    CommandLineRequest request;
  } cases[] = {
      {{"tovcomp"}, CommandLineRequest::Run},
      {{"tovcomp", "--help"}, CommandLineRequest::Help},
      {{"tovcomp", "--version"}, CommandLineRequest::Version},
      // Everything else is ignored, as arguments always were.
      {{"tovcomp", "--help", "--version"}, CommandLineRequest::Run},
      {{"tovcomp", "BASEBALL.TXT", "--help"}, CommandLineRequest::Run},
      {{"tovcomp", "-h"}, CommandLineRequest::Run},
      {{"tovcomp", "-V"}, CommandLineRequest::Run},
      {{"tovcomp", "--HELP"}, CommandLineRequest::Run},
      {{"tovcomp", "--help="}, CommandLineRequest::Run},
      {{"tovcomp", "--vers"}, CommandLineRequest::Run},
      {{"tovcomp", ""}, CommandLineRequest::Run},
  };
  for (const auto& c : cases) {
    std::string shown;
    for (const char* arg : c.argv) shown += std::string(arg) + " ";
    EXPECT_EQ(ReadCommandLine(static_cast<int>(c.argv.size()), c.argv.data()), c.request) << shown;
  }
}

TEST(CommandLine, TheVersionIsTheTitlesVersion) {
  std::string line = VersionLine();
  ASSERT_EQ(line.rfind("tovcomp ", 0), 0u) << line;
  EXPECT_EQ(" v" + line.substr(8, line.size() - 9), VersionText) << line;
}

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
    const char* argument;
    std::string output;
  } cases[] = {
      {"--help", UsageText()},
      {"--version", VersionLine()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argument);
    for (bool withFiles : {true, false}) {
      ScratchFolder folder;
      if (withFiles) FillWithARunsFiles(folder);
      auto before = Snapshot(folder);
      CommandResult run = RunCommand({TovcompBinary(), c.argument}, folder.Path());
      EXPECT_EQ(run.status, 0);
      EXPECT_EQ(run.output, c.output);
      EXPECT_EQ(run.errors, "");
      EXPECT_EQ(Snapshot(folder), before);
    }
  }
  EXPECT_NE(UsageText().find("tovcomp --help | --version"), std::string::npos);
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
