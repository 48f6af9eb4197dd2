// SPDX-License-Identifier: MIT
#include "files/unfinished_mark.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/base/error_numbers.h"
#include "support/faulty_file_system.h"
#include "support/run_end.h"
#include "support/scratch_folder.h"
#include "support/unfinished_mark_probe.h"

namespace {

// Sets, looks for and clears the unfinished mark through one open descriptor on an empty scratch
// file, checking the file itself by path as well as the answers. Failures are injected by a
// FaultyFileSystem that lives for one scope. Marking and clearing report a failure through the
// run, so they are called inside RunStep and judged by the number it ends with; looking hands its
// failure back as a result and needs no RunStep.
class UnfinishedMark : public testing::Test {
 protected:
  // The order matters: inside_ is built from folder_.Path(), so folder_ must come first.
  // Destruction runs the other way, with database_ going before the folder.
  ScratchFolder folder_;
  CurrentDirectory inside_{folder_.Path()};
  OpenFile database_;

  void SetUp() override {
    // The file has to be there before the next line, which opens an existing file and names it
    // without a folder.
    folder_.Write("TOVRANE.DAT", "");
    database_ = OpenFile(static_cast<int>(OpenExistingFileForReadWrite("TOVRANE.DAT").value));
    ASSERT_TRUE(database_.IsOpen());
  }
  bool OnTheFile() const { return CarriesUnfinishedMark(folder_.PathOf("TOVRANE.DAT")); }
};

TEST_F(UnfinishedMark, IsSetLookedForAndTakenOffAgain) {
  RunEnd end = RunStep([&] {
    EXPECT_EQ(LookForUnfinishedMark(database_.Descriptor()).value, 0);
    EXPECT_TRUE(MarkUnfinished(database_.Descriptor(), CallSite::Here()));
    EXPECT_TRUE(OnTheFile());
    EXPECT_EQ(LookForUnfinishedMark(database_.Descriptor()).value, 1);
    ClearUnfinishedMark(database_.Descriptor(), CallSite::Here());
    EXPECT_FALSE(OnTheFile());
    ClearUnfinishedMark(database_.Descriptor(), CallSite::Here());  // gone already: no failure
  });
  EXPECT_EQ(end.errorNumber, -1);
}

// What each answer of the file system means: a file that cannot carry the
// mark goes on unmarked; any other failure is the run's, numbered as a
// record write's.
TEST_F(UnfinishedMark, AFileThatCannotCarryItGoesOnUnmarkedOtherFailuresEndTheRun) {
  // `error` is the errno injected at `call`; `number` is what the run must end with.
  struct Row {
    const char* why;
    FaultyCall call;
    int error;
    int number;  // -1: no failure
  } rows[] = {
      {"no extended attributes on the file system", FaultyCall::SetAttribute, ENOTSUP, -1},
      {"access bits that refuse the mark", FaultyCall::SetAttribute, EACCES, -1},
      {"a file system that refuses user attributes", FaultyCall::SetAttribute, EPERM, -1},
      {"no room for the mark", FaultyCall::SetAttribute, ENOSPC, DiskFull},
      {"the quota is used up", FaultyCall::SetAttribute, EDQUOT, DiskFull},
      {"a write fault at the mark", FaultyCall::SetAttribute, EIO, DeviceFault},
      {"a write fault taking it off", FaultyCall::RemoveAttribute, EIO, DeviceFault},
      {"a write-protected medium taking it off", FaultyCall::RemoveAttribute, EROFS,
       PermissionDenied},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    RunEnd end = RunStep([&] {
      FaultyFileSystem faulty({row.call, 1, row.error});
      int fd = database_.Descriptor();
      switch (row.call) {
        case FaultyCall::SetAttribute:
          // These two checks are for the rows with -1, where the run goes on: the answer is false
          // and the file stays unmarked.
          EXPECT_FALSE(MarkUnfinished(fd, CallSite::Here()));
          EXPECT_FALSE(OnTheFile());
          break;
        default:
          ClearUnfinishedMark(fd, CallSite::Here());
          break;
      }
    });
    EXPECT_EQ(end.errorNumber, row.number);
  }
}

// A file that cannot carry the mark has none; a failure to look is told.
TEST_F(UnfinishedMark, ALookWhereNoMarkCanBeFindsNoneAndAFailureIsTold) {
  {
    // The braces end this fault before the next one is set up.
    FaultyFileSystem faulty({FaultyCall::GetAttribute, 1, ENOTSUP});
    FileResult found = LookForUnfinishedMark(database_.Descriptor());
    EXPECT_FALSE(found.Failed());
    EXPECT_EQ(found.value, 0);
  }
  FaultyFileSystem faulty({FaultyCall::GetAttribute, 1, EIO});
  // The result carries the raw errno, not a report number such as DeviceFault.
  EXPECT_EQ(LookForUnfinishedMark(database_.Descriptor()).error, EIO);
}

}  // namespace
