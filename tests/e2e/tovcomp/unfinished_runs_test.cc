// SPDX-License-Identifier: MIT
// Runs whose compile pass stops part-way, each way it can stop for real (a
// full disk, a failed write injected with strace, a kill, F10), twice over,
// then runs that end well: the folder holds the last complete database, in
// OLDDATA or in TOVRANE.DAT, after every one of them. And where no mark can
// be made, the runs as they always were.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "support/run_command.h"
#include "support/scratch_folder.h"
#include "support/terminal_run.h"
#include "support/unfinished_mark_probe.h"
#include "support/vterm_screen.h"

namespace {

// A source of `questions` questions of seven short lines, each line `word`
// and its number, so that no two sources make the same records.
std::string Questions(int questions, const std::string& word) {
  std::string bytes;
  for (int i = 1; i <= questions * 7; ++i) bytes += word + " " + std::to_string(i) + "\r\n";
  return bytes;
}

// BASEBALL.TXT as an ordinary file holding `source`. An equal one is left
// as it is: on a full disk it could not be written again.
void PutSource(const ScratchFolder& folder, const std::string& source) {
  std::error_code ignored;
  if (std::filesystem::is_regular_file(folder.PathOf("BASEBALL.TXT"), ignored) &&
      folder.Read("BASEBALL.TXT") == source) {
    return;
  }
  ::unlink(folder.PathOf("BASEBALL.TXT").c_str());
  folder.Write("BASEBALL.TXT", source);
}

// A file system of `type` over the folder, in a mount namespace of the
// test's own process (the programs it runs inherit it); the mount dies with
// the process.
class MountedDisk {
 public:
  MountedDisk(const std::string& path, const char* type, const char* options) : path_(path) {
    mounted_ = ::unshare(CLONE_NEWNS) == 0 &&
               ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
               ::mount("tovcomp-test", path.c_str(), type, 0, options) == 0;
  }
  ~MountedDisk() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
  }
  MountedDisk(const MountedDisk&) = delete;
  MountedDisk& operator=(const MountedDisk&) = delete;
  bool Mounted() const { return mounted_; }

 private:
  std::string path_;
  bool mounted_ = false;
};

int StopByFullDisk(const ScratchFolder& folder) {
  PutSource(folder, Questions(300, "unfinished"));
  return RunTovcomp(folder.Path()).status;
}

// tovcomp with its 5th write to the database changed by strace: `inject`
// says how (an errno, or a signal).
int StopAtTheFifthRecord(const ScratchFolder& folder, const std::string& inject) {
  PutSource(folder, Questions(30, "unfinished"));
  // strace names the database by the path its descriptor stands for.
  std::string database = std::filesystem::canonical(folder.Path()).string() + "/TOVRANE.DAT";
  return RunCommand({"strace", "-f", "-o", "/dev/null", "-E", "ASAN_OPTIONS=detect_leaks=0", "-P",
                     database, "-e", "trace=write", "-e", "inject=write:" + inject + ":when=5",
                     TovcompBinary()},
                    folder.Path())
      .status;
}

int StopByWriteFailure(const ScratchFolder& folder) {
  return StopAtTheFifthRecord(folder, "error=EIO");
}

int StopByKill(const ScratchFolder& folder) {
  return StopAtTheFifthRecord(folder, "signal=KILL");
}

// F10 on the program's terminal once record 1 is written, while the source
// (a named pipe) holds back question 2.
int StopByF10(const ScratchFolder& folder) {
  ::unlink(folder.PathOf("BASEBALL.TXT").c_str());
  int status = -1;
  {
    SlowSource source(folder);
    source.Feed(SampleLines(21));
    VtermScreen term;
    term.Spawn(folder.Path(), VtermScreen::Environment({"TERM=xterm"}));
    if (!WaitUntilHeld(term, source) || !HandOverToTheCompilePass(term, source)) return -1;
    source.Feed(SampleLines(10));
    if (!WaitUntilHeld(term, source)) return -1;
    term.SendKey(VTERM_KEY_FUNCTION(10));
    status = term.WaitForExit();
  }
  ::unlink(folder.PathOf("BASEBALL.TXT").c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

enum class Needs { MountNamespaces, Strace, PseudoTerminals };

struct StopWay {
  const char* name;
  Needs needs;
  int (*stop)(const ScratchFolder& folder);  // the exit status of the stopped run
  int status;                                // what it must be
};

void PrintTo(const StopWay& way, std::ostream* out) {
  *out << way.name;
}

const StopWay kStopWays[] = {
    // "Disk full": the records that fitted stay.
    {"FullDisk", Needs::MountNamespaces, StopByFullDisk, 255},
    // "Device fault" at record 5: records 1 to 4 stay.
    {"FailedWrite", Needs::Strace, StopByWriteFailure, 255},
    // Killed at record 5: no end of the run at all.
    {"Kill", Needs::Strace, StopByKill, 128 + SIGKILL},
    // F10 ends the run well, with status 0, but not the compile pass.
    {"F10", Needs::PseudoTerminals, StopByF10, 0},
};

class UnfinishedRuns : public testing::TestWithParam<StopWay> {};

// A run that ends well: what it leaves in TOVRANE.DAT, unmarked.
std::string RunToTheEnd(const ScratchFolder& folder, const std::string& source) {
  PutSource(folder, source);
  CommandResult run = RunTovcomp(folder.Path());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_FALSE(CarriesUnfinishedMark(folder.PathOf("TOVRANE.DAT")));
  return folder.Read("TOVRANE.DAT");
}

TEST_P(UnfinishedRuns, NeverCostTheLastCompleteDatabase) {
  const StopWay& way = GetParam();
  bool usable = way.needs == Needs::MountNamespaces ? CanUseMountNamespaces()
                : way.needs == Needs::Strace        ? StraceWorks()
                                                    : PseudoTerminalsUsable();
  if (!usable) {
    if (RunningOnCi()) FAIL() << "CI must be able to stop a run this way";
    GTEST_SKIP() << "this way of stopping a run is not available here";
  }
  ScratchFolder folder;
  std::optional<MountedDisk> disk;
  if (way.needs == Needs::MountNamespaces) {
    disk.emplace(folder.Path(), "tmpfs", "size=64k");  // records of 300 questions do not fit
    ASSERT_TRUE(disk->Mounted());
  }
  // Two runs that end well: the second keeps the first's database.
  std::string first = RunToTheEnd(folder, Questions(3, "first"));
  std::string last = RunToTheEnd(folder, Questions(4, "last"));
  ASSERT_EQ(first.size(), 3 * 327u);
  ASSERT_EQ(last.size(), 4 * 327u);
  EXPECT_EQ(folder.Read("OLDDATA"), first);

  for (const char* attempt : {"stopped", "stopped again"}) {
    SCOPED_TRACE(attempt);
    EXPECT_EQ(way.stop(folder), way.status);
    std::string unfinished = folder.Read("TOVRANE.DAT");
    EXPECT_GT(unfinished.size(), 0u);
    EXPECT_EQ(unfinished.size() % 327, 0u) << "whole records";
    EXPECT_TRUE(CarriesUnfinishedMark(folder.PathOf("TOVRANE.DAT")));
    EXPECT_EQ(folder.Read("OLDDATA"), last) << "the last complete database";
  }

  // A run that ends well drops the unfinished records and keeps OLDDATA;
  // the one after it rotates as ever.
  std::string next = RunToTheEnd(folder, Questions(5, "next"));
  EXPECT_EQ(next.size(), 5 * 327u);
  EXPECT_EQ(folder.Read("OLDDATA"), last);
  RunToTheEnd(folder, Questions(2, "after that"));
  EXPECT_EQ(folder.Read("OLDDATA"), next);
}

INSTANTIATE_TEST_SUITE_P(EachWayToStop, UnfinishedRuns, testing::ValuesIn(kStopWays),
                         [](const testing::TestParamInfo<StopWay>& way) {
                           return std::string(way.param.name);
                         });

// ramfs keeps no extended attributes (ENOTSUP), as FAT does: no mark can be
// made, every run's files are as they always were, and the next run moves a
// stopped run's records to OLDDATA as any database.
TEST(UnfinishedRunsWithoutMarks, AreMovedAsideAsBefore) {
  if (!CanUseMountNamespaces() || !StraceWorks()) {
    if (RunningOnCi()) FAIL() << "CI must be able to use mount namespaces and strace";
    GTEST_SKIP() << "needs root, mount namespaces and strace";
  }
  ScratchFolder folder;
  MountedDisk disk(folder.Path(), "ramfs", "");
  ASSERT_TRUE(disk.Mounted());
  std::string last = RunToTheEnd(folder, Questions(4, "last"));
  EXPECT_EQ(last.size(), 4 * 327u);
  EXPECT_EQ(StopByWriteFailure(folder), 255);
  std::string unfinished = folder.Read("TOVRANE.DAT");
  EXPECT_EQ(unfinished.size(), 4 * 327u) << "records 1 to 4 of the stopped run";
  EXPECT_EQ(folder.Read("OLDDATA"), last);
  RunToTheEnd(folder, Questions(5, "next"));
  EXPECT_EQ(folder.Read("OLDDATA"), unfinished) << "nothing told it from a database";
}

}  // namespace
