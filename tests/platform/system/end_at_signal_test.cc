// SPDX-License-Identifier: MIT
#include "platform/system/end_at_signal.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "support/scratch_folder.h"
#include "support/unfinished_mark_probe.h"

namespace {

// "ended LENGTH SECONDS NANOSECONDS" of the file as it is now.
std::string EndedNow(const std::string& path) {
  // Zeroed because EXPECT_EQ does not stop the function: a failed stat still yields "ended 0 0 0".
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return "ended " + std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + " " +
         std::to_string(st.st_mtim.tv_nsec);
}

// What the handler writes, in each form of the mark, once and only while a
// database is watched.
TEST(EndAtSignal, RecordsTheWatchedDatabasesEndOnceInEitherForm) {
  ScratchFolder folder;
  // Two times 327 bytes make the length 654 that the last check looks for.
  folder.Write("TOVRANE.DAT", std::string(2 * 327, 'r'));
  folder.Write("MARKER", "");
  std::string database = folder.PathOf("TOVRANE.DAT");
  int fd = ::open(database.c_str(), O_RDWR | O_CLOEXEC);
  int marker = ::open(folder.PathOf("MARKER").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_GE(marker, 0);
  PlantUnfinishedMark(database);

  // Called directly, with no signal raised, so the test can read the result in its own process.
  RecordEndAtSignal();
  EXPECT_EQ(UnfinishedMarkValue(database), "") << "nothing watched";
  WatchEndAtSignal(
      {.database = fd, .attribute = "user.tovcomp.unfinished", .marker = -1, .markerNaming = {}});
  ForgetEndAtSignal();
  RecordEndAtSignal();
  EXPECT_EQ(UnfinishedMarkValue(database), "") << "forgotten";

  WatchEndAtSignal(
      {.database = fd, .attribute = "user.tovcomp.unfinished", .marker = -1, .markerNaming = {}});
  RecordEndAtSignal();
  // The expected text can be taken after the recording: setting an extended attribute changes
  // neither the file's length nor its modification time.
  EXPECT_EQ(UnfinishedMarkValue(database), EndedNow(database));

  // A null attribute with an open marker descriptor selects the other form. The watch is set anew
  // because the recording above used up the previous one.
  WatchEndAtSignal({.database = fd,
                    .attribute = nullptr,
                    .marker = marker,
                    .markerNaming = "TOVRANE.DAT device 1 inode 2\n"});
  RecordEndAtSignal();
  // The naming brings its own newline; the end that follows describes the database, not the marker
  // file.
  EXPECT_EQ(folder.Read("MARKER"), "TOVRANE.DAT device 1 inode 2\n" + EndedNow(database) + "\n");
  ASSERT_EQ(::write(fd, "more", 4), 4);
  RecordEndAtSignal();
  EXPECT_NE(folder.Read("MARKER").find("ended 654 "), std::string::npos) << "only once";
  ::close(marker);
  ::close(fd);
}

}  // namespace
