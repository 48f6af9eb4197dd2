// SPDX-License-Identifier: MIT
#include "files/question_database.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/base/error_numbers.h"
#include "support/faulty_file_system.h"
#include "support/run_end.h"
#include "support/scratch_folder.h"

namespace {

QuestionRecord RecordOf(char fill, std::int16_t number) {
  QuestionGroup group;
  group.fill(std::string(80, fill));
  QuestionRecord record;
  FillQuestionRecord(number, group, record);
  return record;
}

std::string BytesOf(const QuestionRecord& record) {
  return std::string(reinterpret_cast<const char*>(&record), sizeof record);
}

class QuestionDatabaseFile : public testing::Test {
 protected:
  ScratchFolder folder;
  CurrentDirectory inside{folder.Path()};
};

TEST_F(QuestionDatabaseFile, WritesEachRecordAtItsOffset) {
  RunEnd end = RunStep([] {
    QuestionDatabase database = OpenQuestionDatabase();
    WriteQuestionRecord(database, RecordOf('a', 1), 1);
    WriteQuestionRecord(database, RecordOf('b', 2), 2);
    WriteQuestionRecord(database, RecordOf('d', 4), 4);  // a gap is left as a hole
    WriteQuestionRecord(database, RecordOf('c', 3), 3);
  });
  EXPECT_EQ(end.errorNumber, -1);
  std::string file = folder.Read("TOVRANE.DAT");
  ASSERT_EQ(file.size(), 4 * 327u);
  EXPECT_EQ(file.substr(0, 327), BytesOf(RecordOf('a', 1)));
  EXPECT_EQ(file.substr(327, 327), BytesOf(RecordOf('b', 2)));
  EXPECT_EQ(file.substr(654, 327), BytesOf(RecordOf('c', 3)));
  EXPECT_EQ(file.substr(981, 327), BytesOf(RecordOf('d', 4)));
}

TEST_F(QuestionDatabaseFile, AnExistingFileIsOverwrittenFromTheStartNotTruncated) {
  folder.Write("TOVRANE.DAT", std::string(1000, 'z'));
  RunStep([] {
    QuestionDatabase database = OpenQuestionDatabase();
    WriteQuestionRecord(database, RecordOf('a', 1), 1);
  });
  std::string file = folder.Read("TOVRANE.DAT");
  ASSERT_EQ(file.size(), 1000u);
  EXPECT_EQ(file.substr(0, 327), BytesOf(RecordOf('a', 1)));
  EXPECT_EQ(file.substr(327), std::string(673, 'z'));
}

TEST_F(QuestionDatabaseFile, ARecordNumberBelowOneIsRefusedAndNothingWritten) {
  for (std::int32_t n : {0, -1, -32768}) {
    RunEnd end = RunStep([n] {
      QuestionDatabase database = OpenQuestionDatabase();
      WriteQuestionRecord(database, RecordOf('a', 1), n);
    });
    EXPECT_EQ(end.errorNumber, BadRecordNumber) << n;
    EXPECT_EQ(folder.Read("TOVRANE.DAT"), "");
  }
}

// A write that the disk cuts short leaves only whole records behind.
TEST_F(QuestionDatabaseFile, AShortWriteIsDiskFullWithTheWholeRecordsKept) {
  FaultyFileSystem faulty({FaultyCall::Write, 3, 0, 100});
  RunEnd end = RunStep([] {
    QuestionDatabase database = OpenQuestionDatabase();
    for (std::int16_t n = 1; n <= 5; ++n) WriteQuestionRecord(database, RecordOf('a', n), n);
  });
  EXPECT_EQ(end.errorNumber, DiskFull);
  EXPECT_EQ(folder.Read("TOVRANE.DAT").size(), 2 * 327u);
  EXPECT_EQ(FaultyFileSystem::Calls(FaultyCall::Write), 3) << "nothing is retried";
}

TEST_F(QuestionDatabaseFile, WriteAndOpenFailuresEndTheRunWithTheirMessages) {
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
  };
  for (const Failure& f : failures) {
    FaultyFileSystem faulty({f.call, 1, f.error});
    RunEnd end = RunStep([] {
      QuestionDatabase database = OpenQuestionDatabase();
      WriteQuestionRecord(database, RecordOf('a', 1), 1);
    });
    EXPECT_EQ(end.errorNumber, f.number) << f.why;
  }
}

}  // namespace
