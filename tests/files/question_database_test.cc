// SPDX-License-Identifier: MIT
#include "files/question_database.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/base/error_numbers.h"
#include "support/faulty_file_system.h"
#include "support/run_end.h"
#include "support/scratch_folder.h"
#include "support/unfinished_mark_probe.h"

namespace {

// Tests the writing of TOVRANE.DAT, from the open through single record writes to the close, by
// reading the file back or asking for its unfinished mark. The tests work inside a scratch folder
// that the fixture makes current, because the open takes no path. Database calls run within
// RunStep, which hands back the error number the run ended with, or -1 when it ended without an
// error. Disk failures come from a FaultyFileSystem object, which must exist before the call it is
// to disturb. Expected bytes come from records filled with one repeated letter, 80 to a line, so
// each field is full.
QuestionRecord RecordOf(char fill, std::int16_t number) {
  QuestionGroup group;
  group.fill(std::string(80, fill));
  QuestionRecord record;
  FillQuestionRecord(number, group, record);
  return record;
}

// Takes the record as it lies in memory, so a comparison covers all 327 bytes, the number field
// included.
std::string BytesOf(const QuestionRecord& record) {
  return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

// The order of the two members matters: inside_ is built from the path of folder_, and members are
// destroyed in reverse, so the folder outlives the object that made it current.
class QuestionDatabaseFile : public testing::Test {
 protected:
  ScratchFolder folder_;
  CurrentDirectory inside_{folder_.Path()};
};

// Record n belongs at byte (n - 1) * 327, so number 4 goes to 981. Writing 4 before 3 shows that
// the place comes from the number and not from the order of the calls: the late record 3 fills
// bytes 654 to 980.
TEST_F(QuestionDatabaseFile, WritesEachRecordAtItsOffset) {
  RunEnd end = RunStep([] {
    QuestionDatabase database = OpenQuestionDatabase();
    WriteQuestionRecord(database, RecordOf('a', 1), 1);
    WriteQuestionRecord(database, RecordOf('b', 2), 2);
    WriteQuestionRecord(database, RecordOf('d', 4), 4);  // a gap is left as a hole
    WriteQuestionRecord(database, RecordOf('c', 3), 3);
  });
  EXPECT_EQ(end.errorNumber, -1);
  std::string file = folder_.Read("TOVRANE.DAT");
  ASSERT_EQ(file.size(), 4 * 327u);
  EXPECT_EQ(file.substr(0, 327), BytesOf(RecordOf('a', 1)));
  EXPECT_EQ(file.substr(327, 327), BytesOf(RecordOf('b', 2)));
  EXPECT_EQ(file.substr(654, 327), BytesOf(RecordOf('c', 3)));
  EXPECT_EQ(file.substr(981, 327), BytesOf(RecordOf('d', 4)));
}

// Record 1 replaces the first 327 of the 1000 old bytes; the other 673 must still be there, since
// neither the open nor the write shortens the file.
TEST_F(QuestionDatabaseFile, AnExistingFileIsOverwrittenFromTheStartNotTruncated) {
  folder_.Write("TOVRANE.DAT", std::string(1000, 'z'));
  RunStep([] {
    QuestionDatabase database = OpenQuestionDatabase();
    WriteQuestionRecord(database, RecordOf('a', 1), 1);
  });
  std::string file = folder_.Read("TOVRANE.DAT");
  ASSERT_EQ(file.size(), 1000u);
  EXPECT_EQ(file.substr(0, 327), BytesOf(RecordOf('a', 1)));
  EXPECT_EQ(file.substr(327), std::string(673, 'z'));
}

// Record numbers start at 1; number 0 would already give the offset -327. The open comes before
// the refusal, so what is checked is that the file stays empty.
TEST_F(QuestionDatabaseFile, ARecordNumberBelowOneIsRefusedAndNothingWritten) {
  for (std::int32_t n : {0, -1, -32768}) {
    RunEnd end = RunStep([n] {
      QuestionDatabase database = OpenQuestionDatabase();
      WriteQuestionRecord(database, RecordOf('a', 1), n);
    });
    EXPECT_EQ(end.errorNumber, BadRecordNumber) << n;
    EXPECT_EQ(folder_.Read("TOVRANE.DAT"), "");
  }
}

// A write that the disk cuts short leaves only whole records behind.
TEST_F(QuestionDatabaseFile, AShortWriteIsDiskFullWithTheWholeRecordsKept) {
  // The third write takes 100 bytes and reports no error code, so the short count alone has to be
  // recognised as a full disk. Without the cut back to whole records the file would hold 654 + 100
  // bytes.
  FaultyFileSystem faulty({FaultyCall::Write, 3, 0, 100});
  RunEnd end = RunStep([] {
    QuestionDatabase database = OpenQuestionDatabase();
    for (std::int16_t n = 1; n <= 5; ++n) WriteQuestionRecord(database, RecordOf('a', n), n);
  });
  EXPECT_EQ(end.errorNumber, DiskFull);
  EXPECT_EQ(folder_.Read("TOVRANE.DAT").size(), 2 * 327u);
  EXPECT_EQ(FaultyFileSystem::Calls(FaultyCall::Write), 3) << "nothing is retried";
}

TEST_F(QuestionDatabaseFile, WriteAndOpenFailuresEndTheRunWithTheirMessages) {
  // The same system error can mean different things at different calls, so each row names its
  // call: ENOSPC is DiskFull at a write or at the mark, but TooManyFiles at the open.
  struct Failure {
    const char* why;
    FaultyCall call;
    int error;
    int number;
  } failures[] = {
      {"the disk is full", FaultyCall::Write, ENOSPC, DiskFull},
      {"the quota is used up", FaultyCall::Write, EDQUOT, DiskFull},
      {"the file-size limit", FaultyCall::Write, EFBIG, DiskFull},
      {"the drive reports a write fault", FaultyCall::Write, EIO, DeviceFault},
      {"write-protected medium", FaultyCall::Write, EROFS, PermissionDenied},
      {"any other write failure", FaultyCall::Write, EINVAL, PathFileAccessError},
      {"no free file handle", FaultyCall::Open, EMFILE, TooManyFiles},
      {"no room for another directory entry", FaultyCall::Open, ENOSPC, TooManyFiles},
      {"a directory in the file's place", FaultyCall::Open, EISDIR, PathFileAccessError},
      {"creating not permitted", FaultyCall::Open, EACCES, PathFileAccessError},
      {"write-protected medium at the open", FaultyCall::Open, EROFS, PermissionDenied},
      {"no such unit", FaultyCall::Open, ENODEV, DeviceUnavailable},
      {"drive not ready", FaultyCall::Open, ENOMEDIUM, DiskNotReady},
      {"no room for the unfinished mark", FaultyCall::SetAttribute, ENOSPC, DiskFull},
      {"a write fault at the unfinished mark", FaultyCall::SetAttribute, EIO, DeviceFault},
  };
  for (const Failure& f : failures) {
    // The first call of the row's kind fails. The object lives for one pass of the loop, so each
    // row gets a fault of its own.
    FaultyFileSystem faulty({f.call, 1, f.error});
    RunEnd end = RunStep([] {
      QuestionDatabase database = OpenQuestionDatabase();
      WriteQuestionRecord(database, RecordOf('a', 1), 1);
    });
    EXPECT_EQ(end.errorNumber, f.number) << f.why;
  }
}

// The mark is on the file from its open to the close of a finished
// database, after the records' sync; the mark's removal is synced in turn.
// An unfinished one records the end, after a sync of its own, and that is
// synced too.
TEST_F(QuestionDatabaseFile, IsMarkedUnfinishedUntilTheCloseOfAFinishedDatabase) {
  // The unfinished run comes first, so the finished one opens a file that already exists and
  // carries the mark, and still has to leave it without one.
  for (bool finished : {false, true}) {
    SCOPED_TRACE(finished ? "finished" : "stopped before its end");
    int syncs = 0;
    RunEnd end = RunStep([&] {
      // Set up with call number 0 and error 0, this one is here for its count: both runs must end
      // with -1. The count is copied to syncs while the object still exists.
      FaultyFileSystem counting({FaultyCall::Sync, 0, 0});
      QuestionDatabase database = OpenQuestionDatabase();
      EXPECT_TRUE(CarriesUnfinishedMark(folder_.PathOf("TOVRANE.DAT"))) << "before any record";
      WriteQuestionRecord(database, RecordOf('a', 1), 1);
      if (finished) FinishQuestionDatabase(database);
      CloseQuestionDatabase(database);
      syncs = FaultyFileSystem::Calls(FaultyCall::Sync);
    });
    EXPECT_EQ(end.errorNumber, -1);
    EXPECT_EQ(CarriesUnfinishedMark(folder_.PathOf("TOVRANE.DAT")), !finished);
    EXPECT_EQ(syncs, finished ? 2 : 3);
    EXPECT_EQ(folder_.Read("TOVRANE.DAT"), BytesOf(RecordOf('a', 1)));
  }
}

// A failure at the close leaves the mark wherever the records may not be on
// the medium; a file system without extended attributes makes no mark and
// the run goes on as before.
TEST_F(QuestionDatabaseFile, TheMarkStaysUnlessTheRecordsAreSynced) {
  // The number is how the run ends, and markedAfter is what remains on the file. In the third row
  // the mark has already been taken off when the second sync fails, so the run reports an error
  // although no mark is left to see.
  struct Row {
    const char* why;
    Fault fault;
    int number;
    bool markedAfter;
  } rows[] = {
      {"the records' sync fails", {FaultyCall::Sync, 1, EIO}, DeviceFault, true},
      {"taking the mark off fails", {FaultyCall::RemoveAttribute, 1, EIO}, DeviceFault, true},
      {"the sync of the mark's removal fails", {FaultyCall::Sync, 2, EIO}, DeviceFault, false},
      {"no extended attributes", {FaultyCall::SetAttribute, 1, ENOTSUP}, -1, false},
  };
  // The file is deleted before each row, so a mark left by one row, as by the second, is not there
  // when the next one starts.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.why);
    ::unlink(folder_.PathOf("TOVRANE.DAT").c_str());
    int removals = 0;
    RunEnd end = RunStep([&] {
      FaultyFileSystem faulty(row.fault);
      QuestionDatabase database = OpenQuestionDatabase();
      WriteQuestionRecord(database, RecordOf('a', 1), 1);
      FinishQuestionDatabase(database);
      CloseQuestionDatabase(database);
      // Reached only when the close succeeds; after a failure removals keeps its initial 0, which
      // is why it is checked only in the row that ends with -1.
      removals = FaultyFileSystem::Calls(FaultyCall::RemoveAttribute);
    });
    EXPECT_EQ(end.errorNumber, row.number);
    EXPECT_EQ(CarriesUnfinishedMark(folder_.PathOf("TOVRANE.DAT")), row.markedAfter);
    if (row.number == -1) {
      EXPECT_EQ(removals, 0) << "no mark, nothing to take off";
    }
  }
}

}  // namespace
