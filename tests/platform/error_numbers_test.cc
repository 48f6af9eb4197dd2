// SPDX-License-Identifier: MIT
// The errno of every failing file operation as the error number the report
// names: the device-level rows at every step, then each step's own rows and
// the row its other errno values take.
#include "platform/error_numbers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

const FileStep kEverySteppedStep[] = {
    FileStep::OpenForReading, FileStep::ReadBlock,   FileStep::OpenProbe,
    FileStep::OpenDatabase,   FileStep::WriteRecord, FileStep::DeleteFile,
    FileStep::RenameFile,     FileStep::LockFolder,
};

const char* StepName(FileStep step) {
  switch (step) {
    case FileStep::OpenForReading: return "open for reading";
    case FileStep::ReadBlock: return "block read";
    case FileStep::OpenProbe: return "open probe";
    case FileStep::OpenDatabase: return "open database";
    case FileStep::PositionDatabase: return "position database";
    case FileStep::WriteRecord: return "record write";
    case FileStep::DeleteFile: return "delete";
    case FileStep::RenameFile: return "rename";
    case FileStep::LockFolder: return "lock folder";
  }
  return "?";
}

TEST(ErrorNumbers, DeviceFailuresAreTheSameAtEveryStep) {
  struct {
    int error;
    int number;
  } rows[] = {
      {EBUSY, 70},        // in use by another program: a sharing conflict
      {ETXTBSY, 70},      // the same
      {EROFS, 70},        // a write-protected medium
      {ENXIO, 68},        // no such unit
      {ENODEV, 68},       // the same
      {ENOMEDIUM, 71},    // disk not ready
      {EMEDIUMTYPE, 72},  // disk-media error
      {EBADMSG, 57},      // device I/O error
      {EUCLEAN, 57},      // the same
      {EREMOTEIO, 57},    // the same
  };
  for (FileStep step : kEverySteppedStep) {
    for (const auto& row : rows) {
      EXPECT_EQ(ErrorNumberForErrno(step, row.error), row.number)
          << StepName(step) << ", " << std::strerror(row.error);
    }
    // The drive's write fault is the record write's own; elsewhere it is an
    // I/O error.
    EXPECT_EQ(ErrorNumberForErrno(step, EIO), step == FileStep::WriteRecord ? 25 : 57)
        << StepName(step);
  }
}

TEST(ErrorNumbers, EachStepHasItsOwnRows) {
  struct {
    FileStep step;
    int error;
    int number;
  } rows[] = {
      {FileStep::OpenForReading, ENOENT, 53},  // file not found
      {FileStep::OpenForReading, EACCES, 75},  // path/file access error
      {FileStep::OpenForReading, EPERM, 75},
      {FileStep::OpenForReading, EISDIR, 75},
      {FileStep::OpenForReading, EMFILE, 67},  // too many files
      {FileStep::OpenForReading, ENFILE, 67},
      {FileStep::OpenForReading, ENOMEM, 7},  // out of memory
      {FileStep::OpenForReading, ENOTDIR, 53},  // any other: file not found
      {FileStep::OpenForReading, ELOOP, 53},
      {FileStep::OpenForReading, ENAMETOOLONG, 53},

      {FileStep::ReadBlock, EISDIR, 75},  // a directory opened as text
      {FileStep::ReadBlock, EINVAL, 75},  // any other: the same

      {FileStep::OpenProbe, EMFILE, 67},  // too many files
      {FileStep::OpenProbe, ENFILE, 67},
      {FileStep::OpenProbe, ENOSPC, 67},  // no room for another directory entry
      {FileStep::OpenProbe, EDQUOT, 67},
      {FileStep::OpenProbe, ENOMEM, 7},
      {FileStep::OpenProbe, EACCES, 75},  // any other: path/file access error
      {FileStep::OpenProbe, EPERM, 75},
      {FileStep::OpenProbe, EISDIR, 75},
      {FileStep::OpenProbe, ENOENT, 75},
      {FileStep::OpenProbe, ENOTDIR, 75},
      {FileStep::OpenProbe, ELOOP, 75},
      {FileStep::OpenProbe, ENAMETOOLONG, 75},
      {FileStep::OpenProbe, EEXIST, 75},
      {FileStep::OpenDatabase, EMFILE, 67},  // the database's open as the probe's
      {FileStep::OpenDatabase, ENFILE, 67},
      {FileStep::OpenDatabase, ENOSPC, 67},
      {FileStep::OpenDatabase, EDQUOT, 67},
      {FileStep::OpenDatabase, ENOMEM, 7},
      {FileStep::OpenDatabase, ELOOP, 75},  // a link in the database's place
      {FileStep::OpenDatabase, EACCES, 75},

      {FileStep::PositionDatabase, EINVAL, 63},  // bad record number, whatever the cause
      {FileStep::PositionDatabase, EOVERFLOW, 63},
      {FileStep::PositionDatabase, EIO, 63},

      {FileStep::WriteRecord, ENOSPC, 61},  // disk full: the file cannot grow
      {FileStep::WriteRecord, EDQUOT, 61},
      {FileStep::WriteRecord, EFBIG, 61},
      {FileStep::WriteRecord, EINVAL, 75},  // any other: path/file access error
      {FileStep::WriteRecord, EBADF, 75},

      {FileStep::DeleteFile, EACCES, 75},  // the deletion is denied
      {FileStep::DeleteFile, EPERM, 75},
      {FileStep::DeleteFile, ENOENT, 53},  // any other: file not found
      {FileStep::DeleteFile, EISDIR, 53},
      {FileStep::DeleteFile, ENOTDIR, 53},
      {FileStep::DeleteFile, ELOOP, 53},
      {FileStep::DeleteFile, ENAMETOOLONG, 53},

      {FileStep::RenameFile, EEXIST, 58},     // file already exists
      {FileStep::RenameFile, ENOTEMPTY, 58},  // the new name is a folder with files in it
      {FileStep::RenameFile, ENOENT, 53},     // file not found
      {FileStep::RenameFile, EACCES, 5},      // any other: illegal function call
      {FileStep::RenameFile, EPERM, 5},
      {FileStep::RenameFile, EISDIR, 5},
      {FileStep::RenameFile, EXDEV, 5},
      {FileStep::RenameFile, ENOSPC, 5},

      {FileStep::LockFolder, EWOULDBLOCK, 70},  // another run holds the folder
      {FileStep::LockFolder, EMFILE, 67},
      {FileStep::LockFolder, ENFILE, 67},
      {FileStep::LockFolder, ENOLCK, 75},  // any other: path/file access error
  };
  for (const auto& row : rows) {
    EXPECT_EQ(ErrorNumberForErrno(row.step, row.error), row.number)
        << StepName(row.step) << ", " << std::strerror(row.error);
  }
}

}  // namespace
