// SPDX-License-Identifier: MIT
// Runs whose compile pass stops part-way, each way it can stop for real (a
// full disk, a failed write injected with strace, a kill, SIGTERM, F10), twice over,
// then runs that end well: the folder holds the last complete database, in
// OLDDATA, TOVRANE.DAT or a name kept aside, after every one of them. Each
// on the scratch folder's own file system, which takes the mark as an
// attribute, and on ramfs, which takes none (as FAT), where the mark is the
// marker beside the database. And a database put back with cp after a
// stopped run is kept.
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
#include <tuple>
#include <vector>

#include "support/dump_test_support.h"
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

// The full disk of each file system: a tmpfs of 64 KiB, or on ramfs, which
// has no size, the file-size limit, which the run reports as a full disk.
bool gRamfs = false;

int StopByFullDisk(const ScratchFolder& folder) {
  PutSource(folder, Questions(300, "unfinished"));
  CommandLimits limits;
  if (gRamfs) limits.fileSize = 64 * 1024;
  return RunTovcomp(folder.Path(), limits).status;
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

int StopByTerm(const ScratchFolder& folder) {
  return StopAtTheFifthRecord(folder, "signal=TERM");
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

const StopWay StopWays[] = {
    // "Disk full": the records that fitted stay.
    {"FullDisk", Needs::MountNamespaces, StopByFullDisk, 255},
    // "Device fault" at record 5: records 1 to 4 stay.
    {"FailedWrite", Needs::Strace, StopByWriteFailure, 255},
    // Killed at record 5: no end of the run at all.
    {"Kill", Needs::Strace, StopByKill, 128 + SIGKILL},
    // Ended by SIGTERM at record 5: its handler records the end.
    {"Terminate", Needs::Strace, StopByTerm, 128 + SIGTERM},
    // F10 ends the run well, with status 0, but not the compile pass.
    {"F10", Needs::PseudoTerminals, StopByF10, 0},
};

// Where the folder is: on the scratch folder's own file system, or on ramfs.
enum class Disk { Own, WithoutAttributes };

void PrintTo(Disk disk, std::ostream* out) {
  *out << (disk == Disk::Own ? "the scratch folder's own disk" : "ramfs, without attributes");
}

using StopCase = std::tuple<StopWay, Disk>;

class UnfinishedRuns : public testing::TestWithParam<StopCase> {
 protected:
  void SetUp() override {
    const auto& [way, disk] = GetParam();
    bool usable = way.needs == Needs::MountNamespaces ? CanUseMountNamespaces()
                  : way.needs == Needs::Strace        ? StraceWorks()
                                                      : PseudoTerminalsUsable();
    if (disk == Disk::WithoutAttributes) usable = usable && CanUseMountNamespaces();
    if (!usable) {
      if (RunningOnCi()) FAIL() << "CI must be able to stop a run this way";
      GTEST_SKIP() << "this way of stopping a run is not available here";
    }
    gRamfs = disk == Disk::WithoutAttributes;
    if (gRamfs) {
      disk_.emplace(folder_.Path(), "ramfs", "");
    } else if (way.needs == Needs::MountNamespaces) {
      disk_.emplace(folder_.Path(), "tmpfs", "size=64k");  // records of 300 questions do not fit
    }
    if (disk_) {
      ASSERT_TRUE(disk_->Mounted());
    }
  }
  void TearDown() override { gRamfs = false; }

  const StopWay& Way() const { return std::get<0>(GetParam()); }
  bool Killed() const { return Way().status == 128 + SIGKILL; }

  ScratchFolder folder_;
  std::optional<MountedDisk> disk_;
};

// The names kept aside in the folder, in order.
std::vector<std::string> KeptAside(const ScratchFolder& folder) {
  std::vector<std::string> names;
  for (int k = 1; k <= 99; ++k) {
    std::string name = "TOVRANE.U" + std::string(k < 10 ? "0" : "") + std::to_string(k);
    if (folder.Exists(name)) names.push_back(name);
  }
  return names;
}

// A run that ends well: what it leaves in TOVRANE.DAT, unmarked.
std::string RunToTheEnd(const ScratchFolder& folder, const std::string& source) {
  PutSource(folder, source);
  CommandResult run = RunTovcomp(folder.Path());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_FALSE(CarriesUnfinishedMark(folder.PathOf("TOVRANE.DAT")));
  EXPECT_FALSE(folder.Exists(".tovcomp-unfinished")) << "no marker outlives a finished run";
  return folder.Read("TOVRANE.DAT");
}

TEST_P(UnfinishedRuns, NeverCostTheLastCompleteDatabase) {
  const StopWay& way = Way();
  const ScratchFolder& folder = folder_;
  // Two runs that end well: the second keeps the first's database.
  std::string first = RunToTheEnd(folder, Questions(3, "first"));
  std::string last = RunToTheEnd(folder, Questions(4, "last"));
  ASSERT_EQ(first.size(), 3 * 327u);
  ASSERT_EQ(last.size(), 4 * 327u);
  EXPECT_EQ(folder.Read("OLDDATA"), first);

  std::vector<std::string> unfinished;
  for (const char* attempt : {"stopped", "stopped again"}) {
    SCOPED_TRACE(attempt);
    EXPECT_EQ(way.stop(folder), way.status);
    unfinished.push_back(folder.Read("TOVRANE.DAT"));
    EXPECT_GT(unfinished.back().size(), 0u);
    EXPECT_EQ(unfinished.back().size() % 327, 0u) << "whole records";
    EXPECT_TRUE(CarriesUnfinishedMark(folder.PathOf("TOVRANE.DAT")));
    EXPECT_EQ(folder.Read("OLDDATA"), last) << "the last complete database";
  }
  // A killed run could not say how it left its records: the next run keeps
  // them aside, since a database could have been copied over them.
  EXPECT_EQ(KeptAside(folder),
            Killed() ? std::vector<std::string>{"TOVRANE.U01"} : std::vector<std::string>{});
  if (Killed()) {
    EXPECT_EQ(folder.Read("TOVRANE.U01"), unfinished[0]);
  }

  // A run that ends well drops the unfinished records and keeps OLDDATA;
  // the one after it rotates as ever.
  std::string next = RunToTheEnd(folder, Questions(5, "next"));
  EXPECT_EQ(next.size(), 5 * 327u);
  EXPECT_EQ(folder.Read("OLDDATA"), last);
  if (Killed()) {
    EXPECT_EQ(folder.Read("TOVRANE.U02"), unfinished[1]);
  }
  RunToTheEnd(folder, Questions(2, "after that"));
  EXPECT_EQ(folder.Read("OLDDATA"), next);
}

// A good database put back with cp after a stopped run: the same file, its
// mark kept, other bytes. tovdump no longer calls it unfinished, and the
// next run keeps it: in OLDDATA as any database, or, after a kill, in the
// name kept aside, OLDDATA staying as it was.
TEST_P(UnfinishedRuns, KeepADatabasePutBackByHand) {
  const ScratchFolder& folder = folder_;
  // The database put back: one of an earlier run, kept by the operator.
  std::string restored = RunToTheEnd(folder, Questions(7, "restored"));
  ASSERT_EQ(RunCommand({"cp", "TOVRANE.DAT", "GOOD.DAT"}, folder.Path()).status, 0);
  RunToTheEnd(folder, Questions(4, "last"));
  std::string good = RunToTheEnd(folder, Questions(6, "good"));
  EXPECT_EQ(Way().stop(folder), Way().status);
  EXPECT_TRUE(CarriesUnfinishedMark(folder.PathOf("TOVRANE.DAT")));
  EXPECT_EQ(folder.Read("OLDDATA"), good) << "the stopped run's rotation";

  ASSERT_EQ(RunCommand({"cp", "GOOD.DAT", "TOVRANE.DAT"}, folder.Path()).status, 0);
  CommandResult check = RunTovdump({"--check", "TOVRANE.DAT"}, folder.Path());
  EXPECT_EQ(check.output, Killed() ? "TOVRANE.DAT: written by a run that did not finish, unless "
                                     "copied over since: 7 records\n"
                                   : "TOVRANE.DAT: 7 records: sound\n");
  std::string next = RunToTheEnd(folder, Questions(5, "next"));
  EXPECT_EQ(next.size(), 5 * 327u);
  if (Killed()) {
    EXPECT_EQ(folder.Read("TOVRANE.U01"), restored);
    EXPECT_EQ(folder.Read("OLDDATA"), good);
  } else {
    EXPECT_EQ(folder.Read("OLDDATA"), restored);
    EXPECT_TRUE(KeptAside(folder).empty());
  }
  EXPECT_FALSE(CarriesUnfinishedMark(folder.PathOf("OLDDATA")));
}

INSTANTIATE_TEST_SUITE_P(EachWayToStop, UnfinishedRuns,
                         testing::Combine(testing::ValuesIn(StopWays),
                                          testing::Values(Disk::Own, Disk::WithoutAttributes)),
                         [](const testing::TestParamInfo<StopCase>& param) {
                           return std::string(std::get<0>(param.param).name) +
                                  (std::get<1>(param.param) == Disk::Own ? ""
                                                                         : "WithoutAttributes");
                         });

}  // namespace
