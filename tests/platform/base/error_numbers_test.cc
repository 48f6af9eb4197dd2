// SPDX-License-Identifier: MIT
// The errno table: every row of every step, against the error numbers the
// fatal error report shows, written out by hand.
#include "platform/base/error_numbers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <initializer_list>

namespace {

constexpr FileStep EveryStep[] = {
    FileStep::OpenForReading, FileStep::ReadBlock,        FileStep::OpenProbe,
    FileStep::OpenDatabase,   FileStep::PositionDatabase, FileStep::WriteRecord,
    FileStep::DeleteFile,     FileStep::RenameFile,       FileStep::LockFolder,
};

// The failures a device reports, the same at every step but the database's
// positioning, and EIO but at a record write.
struct DeviceRow {
  int error;
  int number;
};
constexpr DeviceRow DeviceRows[] = {
    {EBUSY, 70},        // in use by another program: a sharing conflict
    {ETXTBSY, 70},      // the same, for a program being run
    {EROFS, 70},        // write-protected medium
    {ENXIO, 68},        // no such unit
    {ENODEV, 68},       //
    {ENOMEDIUM, 71},    // no disk in the drive
    {EMEDIUMTYPE, 72},  // a disk the drive cannot read
    {EIO, 57},          // except at a record write (below)
    {EBADMSG, 57},      //
    {EUCLEAN, 57},      //
    {EREMOTEIO, 57},    //
};

TEST(ErrorNumbers, DeviceFailuresMeanTheSameAtEveryStepButPositioningTheDatabase) {
  for (FileStep step : EveryStep) {
    if (step == FileStep::PositionDatabase) continue;
    for (const DeviceRow& row : DeviceRows) {
      int expected = row.error == EIO && step == FileStep::WriteRecord ? 25 : row.number;
      EXPECT_EQ(ErrorNumberForErrno(step, row.error), expected)
          << "step " << static_cast<int>(step) << ", errno " << row.error;
    }
  }
}

// Each step's own rows, an errno of no row included wherever the step has
// a rest row (EPROTO and EXDEV stand for any errno nobody names).
struct StepRow {
  FileStep step;
  std::initializer_list<int> errors;
  int number;
};
const StepRow StepRows[] = {
    {FileStep::OpenForReading, {ENOENT}, 53},
    {FileStep::OpenForReading, {EACCES, EPERM, EISDIR}, 75},
    {FileStep::OpenForReading, {EMFILE, ENFILE}, 67},
    {FileStep::OpenForReading, {ENOMEM}, 7},
    {FileStep::OpenForReading, {ENOTDIR, ELOOP, ENAMETOOLONG, EPROTO}, 53},
    {FileStep::ReadBlock, {EISDIR, EACCES, EINVAL, ENOMEM, EMFILE, EPROTO}, 75},
    {FileStep::OpenProbe, {EMFILE, ENFILE, ENOSPC, EDQUOT}, 67},  // ENOSPC: no room for a name
    {FileStep::OpenProbe, {ENOMEM}, 7},
    {FileStep::OpenProbe, {EACCES, EPERM, EISDIR, ENOENT, ENOTDIR, ELOOP, EEXIST, EPROTO}, 75},
    {FileStep::OpenDatabase, {EMFILE, ENFILE, ENOSPC, EDQUOT}, 67},
    {FileStep::OpenDatabase, {ENOMEM}, 7},
    {FileStep::OpenDatabase, {EACCES, EPERM, EISDIR, ENOENT, ENOTDIR, ELOOP, EEXIST, EPROTO}, 75},
    // Positioning knows no device failure: every errno is a bad record number.
    {FileStep::PositionDatabase, {EINVAL, EOVERFLOW, EIO, EBUSY, EROFS, ENXIO, ENOMEDIUM}, 63},
    {FileStep::WriteRecord, {ENOSPC, EDQUOT, EFBIG}, 61},
    {FileStep::WriteRecord, {EIO}, 25},
    {FileStep::WriteRecord, {EACCES, EPERM, EBADF, EINVAL, EPROTO}, 75},
    {FileStep::DeleteFile, {EACCES, EPERM}, 75},
    {FileStep::DeleteFile, {ENOENT, EISDIR, ENOTDIR, ELOOP, ENAMETOOLONG, EPROTO}, 53},
    {FileStep::RenameFile, {EEXIST, ENOTEMPTY}, 58},
    {FileStep::RenameFile, {ENOENT}, 53},
    {FileStep::RenameFile, {EACCES, EPERM, EISDIR, EXDEV, ENOSPC, EPROTO}, 5},
    {FileStep::LockFolder, {EWOULDBLOCK}, 70},    // another run holds the folder
    {FileStep::LockFolder, {EACCES, EPERM}, 70},  // a folder that cannot be read takes no lock
    {FileStep::LockFolder, {EMFILE, ENFILE}, 67},
    {FileStep::LockFolder, {ENOLCK, EINVAL, ENOENT, EPROTO}, 75},
};

TEST(ErrorNumbers, EachStepHasItsOwnRows) {
  for (const StepRow& row : StepRows) {
    for (int error : row.errors) {
      EXPECT_EQ(ErrorNumberForErrno(row.step, error), row.number)
          << "step " << static_cast<int>(row.step) << ", errno " << error;
    }
  }
}

}  // namespace
