// SPDX-License-Identifier: MIT
// File failures provoked for real: permissions (without the capabilities that
// let root ignore them), a directory in a file's place, the open-file limit,
// the file-size limit, a tmpfs that fills up, runs out of inodes or is
// read-only.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "support/run_command.h"
#include "support/scratch_folder.h"

namespace {

std::string Source(int questions) {
  std::string bytes;
  for (int i = 0; i < questions * 7; ++i) bytes += "line\r\n";
  return bytes;
}

const std::string Database(
    "\x01\x00"
    "the current database",
    22);
const std::string Previous(
    "\x01\x00"
    "the previous database",
    23);

// The message of the report line, without its address.
std::string MessageIn(const CommandResult& run) {
  std::size_t at = run.output.rfind(" in module TOVCOMP  at address ");
  if (at == std::string::npos) return "(no report)";
  std::size_t start = run.output.rfind("\r\n", at);
  return run.output.substr(start + 2, at - start - 2);
}

const CommandLimits WithoutBypass{-1, -1, true};

TEST(FileFailures, AReadOnlyDatabaseStopsTheRunBeforeAnythingChanges) {
  ScratchFolder folder;
  folder.Write("BASEBALL.TXT", Source(1));
  folder.Write("TOVRANE.DAT", Database);
  folder.Write("OLDDATA", Previous);
  ::chmod(folder.PathOf("TOVRANE.DAT").c_str(), 0444);
  CommandResult run = RunTovcomp(folder.Path(), WithoutBypass);
  EXPECT_EQ(run.status, 255);
  EXPECT_EQ(MessageIn(run), "Path/File access error");
  EXPECT_EQ(folder.Read("TOVRANE.DAT"), Database);
  EXPECT_EQ(folder.Read("OLDDATA"), Previous);
}

TEST(FileFailures, AReadOnlyPreviousDatabaseMattersOnlyWhenThereIsADatabase) {
  ScratchFolder folder;
  folder.Write("BASEBALL.TXT", Source(1));
  folder.Write("OLDDATA", Previous);
  ::chmod(folder.PathOf("OLDDATA").c_str(), 0444);
  EXPECT_EQ(RunTovcomp(folder.Path(), WithoutBypass).status, 0) << "OLDDATA is not probed";
  std::string database = folder.Read("TOVRANE.DAT");
  CommandResult run = RunTovcomp(folder.Path(), WithoutBypass);
  EXPECT_EQ(run.status, 255);
  EXPECT_EQ(MessageIn(run), "Path/File access error");
  EXPECT_EQ(folder.Read("TOVRANE.DAT"), database) << "untouched";
  EXPECT_EQ(folder.Read("OLDDATA"), Previous);
}

TEST(FileFailures, AnUnreadableOrDirectorySourceIsAPathFileAccessError) {
  ScratchFolder unreadable, directory;
  unreadable.Write("BASEBALL.TXT", Source(1));
  ::chmod(unreadable.PathOf("BASEBALL.TXT").c_str(), 0000);
  ::mkdir(directory.PathOf("BASEBALL.TXT").c_str(), 0755);  // opens, then its read fails
  for (const ScratchFolder* folder : {&unreadable, &directory}) {
    folder->Write("TOVRANE.DAT", Database);
    CommandResult run = RunTovcomp(folder->Path(), WithoutBypass);
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(MessageIn(run), "Path/File access error");
    EXPECT_EQ(folder->Read("OLDDATA"), Database) << "the rotation has run";
    EXPECT_FALSE(folder->Exists("TOVRANE.DAT"));
  }
}

TEST(FileFailures, AFolderWithoutWriteAccessStopsTheRotation) {
  struct Row {
    const char* why;
    bool withDatabase, withPrevious;
  } rows[] = {
      {"the probe cannot create the missing database", false, false},
      {"the previous database cannot be deleted", true, true},
      {"the probe cannot create the missing previous database", true, false},
  };
  for (const Row& row : rows) {
    ScratchFolder folder;
    folder.Write("BASEBALL.TXT", Source(1));
    if (row.withDatabase) folder.Write("TOVRANE.DAT", Database);
    if (row.withPrevious) folder.Write("OLDDATA", Previous);
    ::chmod(folder.Path().c_str(), 0555);
    CommandResult run = RunTovcomp(folder.Path(), WithoutBypass);
    ::chmod(folder.Path().c_str(), 0755);
    EXPECT_EQ(run.status, 255) << row.why;
    EXPECT_EQ(MessageIn(run), "Path/File access error") << row.why;
    EXPECT_EQ(folder.Exists("TOVRANE.DAT"), row.withDatabase) << row.why;
    if (row.withDatabase) {
      EXPECT_EQ(folder.Read("TOVRANE.DAT"), Database) << row.why;
    }
    EXPECT_EQ(folder.Exists("OLDDATA"), row.withPrevious) << row.why;
  }
}

// A folder that cannot be read cannot be opened, and so cannot be locked:
// the run is refused as when another run holds the lock, at its first probe,
// with nothing changed.
TEST(FileFailures, AFolderThatCannotBeReadIsRefusedAsALockedOne) {
  struct Row {
    const char* why;
    mode_t mode;
  } rows[] = {
      {"written but not read", 0333},
      {"neither read nor written", 0111},
  };
  for (const Row& row : rows) {
    ScratchFolder folder;
    folder.Write("BASEBALL.TXT", Source(1));
    folder.Write("TOVRANE.DAT", Database);
    folder.Write("OLDDATA", Previous);
    ::chmod(folder.Path().c_str(), row.mode);
    CommandResult run = RunTovcomp(folder.Path(), WithoutBypass);
    ::chmod(folder.Path().c_str(), 0755);
    EXPECT_EQ(run.status, 255) << row.why;
    EXPECT_EQ(MessageIn(run), "Permission denied") << row.why;
    EXPECT_NE(run.output.find(" at address C125:002E\r\n"), std::string::npos) << row.why;
    EXPECT_EQ(folder.Read("TOVRANE.DAT"), Database) << row.why;
    EXPECT_EQ(folder.Read("OLDDATA"), Previous) << row.why;
  }
}

TEST(FileFailures, TheOpenFileLimitIsTooManyFiles) {
  ScratchFolder folder;
  folder.Write("BASEBALL.TXT", Source(2));
  // The program needs a few descriptors of its own beyond the three standard
  // ones; somewhere between too few to start and enough to finish, the run
  // must end with the report, never otherwise.
  bool sawTooManyFiles = false, sawSuccess = false;
  for (long limit = 4; limit <= 16 && !sawSuccess; ++limit) {
    ::unlink(folder.PathOf("TOVRANE.DAT").c_str());
    ::unlink(folder.PathOf("OLDDATA").c_str());
    CommandResult run = RunTovcomp(folder.Path(), {limit, -1, false});
    if (run.status == 127) continue;  // the loader itself found no descriptor
    if (run.status == 0) {
      sawSuccess = true;
      EXPECT_EQ(folder.Read("TOVRANE.DAT").size(), 2 * 327u);
    } else {
      EXPECT_EQ(run.status, 255) << "limit " << limit;
      EXPECT_EQ(MessageIn(run), "Too many files") << "limit " << limit;
      sawTooManyFiles = true;
    }
  }
  EXPECT_TRUE(sawTooManyFiles);
  EXPECT_TRUE(sawSuccess);
}

TEST(FileFailures, TheFileSizeLimitIsDiskFullWithOnlyWholeRecords) {
  ScratchFolder folder;
  folder.Write("BASEBALL.TXT", Source(10));
  CommandResult run = RunTovcomp(folder.Path(), {-1, 1000, false});
  EXPECT_EQ(run.status, 255);
  EXPECT_EQ(MessageIn(run), "Disk full");
  EXPECT_EQ(folder.Read("TOVRANE.DAT").size(), 3 * 327u) << "981 bytes fit; record 4 is cut off";
}

// Runs tovcomp in a small tmpfs of its own mount namespace, with the source
// outside it, and copies what it leaves back out to `folder`/after.
// The mount's options and the two shell steps, in the order the script runs them.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
CommandResult RunInTmpfs(const ScratchFolder& folder, const std::string& options,
                         const std::string& before = "", const std::string& then = "") {
  std::string script =
      "set -e; mkdir -p \"$1/disk\" \"$1/after\"; mount -t tmpfs -o " + options +
      " tovcomp-test \"$1/disk\"; cd \"$1/disk\"; ln -s \"$1/BASEBALL.TXT\" BASEBALL.TXT; " +
      before + " set +e; \"$2\"; status=$?; " + then +
      " cp -a TOVRANE.DAT OLDDATA \"$1/after\" 2>/dev/null; exit $status";
  return RunCommand({"unshare", "-m", "--propagation", "private", "sh", "-c", script, "sh",
                     folder.Path(), TovcompBinary()},
                    folder.Path());
}

#define REQUIRE_MOUNT_NAMESPACES()                                                    \
  do {                                                                                \
    if (!CanUseMountNamespaces()) {                                                   \
      if (RunningOnCi()) FAIL() << "CI must be able to use mount namespaces as root"; \
      GTEST_SKIP() << "needs root and mount namespaces";                              \
    }                                                                                 \
  } while (0)

TEST(FileFailures, AFullDiskIsDiskFullWithTheWholeRecordsKept) {
  REQUIRE_MOUNT_NAMESPACES();
  ScratchFolder folder;
  folder.Write("BASEBALL.TXT", Source(300));  // 300 records do not fit into 64 KiB
  CommandResult run = RunInTmpfs(folder, "size=64k");
  EXPECT_EQ(run.status, 255) << run.errors;
  EXPECT_EQ(MessageIn(run), "Disk full");
  std::string database = folder.Read("after/TOVRANE.DAT");
  EXPECT_EQ(database.size(), 200 * 327u) << "65536 bytes hold 200 whole records";
  EXPECT_EQ(database.substr(199 * 327, 2), std::string("\xC8\x00", 2));
}

TEST(FileFailures, NoRoomForAnotherDirectoryEntryIsTooManyFiles) {
  REQUIRE_MOUNT_NAMESPACES();
  ScratchFolder folder;
  folder.Write("BASEBALL.TXT", Source(1));
  // The root of the tmpfs and the link to the source take the only two inodes.
  CommandResult run = RunInTmpfs(folder, "size=64k,nr_inodes=2");
  EXPECT_EQ(run.status, 255) << run.errors;
  EXPECT_EQ(MessageIn(run), "Too many files");
}

TEST(FileFailures, AWriteProtectedMediumIsPermissionDenied) {
  REQUIRE_MOUNT_NAMESPACES();
  ScratchFolder folder;
  folder.Write("BASEBALL.TXT", Source(1));
  std::string writeDatabase = "printf 'ab' > TOVRANE.DAT; mount -o remount,ro \"$1/disk\";";
  CommandResult run = RunInTmpfs(folder, "size=64k", writeDatabase);
  EXPECT_EQ(run.status, 255) << run.errors;
  EXPECT_EQ(MessageIn(run), "Permission denied");
  EXPECT_EQ(folder.Read("after/TOVRANE.DAT"), "ab");
}

}  // namespace
