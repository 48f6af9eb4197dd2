// SPDX-License-Identifier: MIT
// How Linux's errno values map onto the program's error numbers: one table of
// rows, each an errno, the step it holds for and the error number.
//
// A record write's rows also serve making the database durable and closing
// it, where a write the system held back can still fail, and setting and
// removing its unfinished mark; the probe's look for that mark takes the
// probe's open rows. Linux locks are advisory: another program's lock never
// makes an open, a read or a delete fail, so a lock conflict is met only
// through EBUSY and ETXTBSY and through the lock that every run takes on its
// folder.
#include "platform/base/error_numbers.h"

#include <cerrno>
#include <cstring>
#include <optional>

namespace {

using enum FileStep;

// A row's errno or step when it holds for every one. No failure has errno 0.
constexpr int AnyError = 0;
constexpr std::optional<FileStep> AnyStep;

struct ErrnoRow {
  int error;
  std::optional<FileStep> step;
  ErrorNumber number;

  bool Holds(FileStep at, int e) const {
    return (!step || *step == at) && (error == AnyError || error == e);
  }
};

// The first row that holds for the step and the errno gives the number.
// clang-format off
constexpr ErrnoRow ErrnoRows[] = {
    // errno      step              error number
    {AnyError,    PositionDatabase, BadRecordNumber},      // no device is asked
    {EIO,         WriteRecord,      DeviceFault},          // the drive reports a write fault
    // Device-level failures, the same at every other step: the kernel
    // reports them where a PC would have asked "Abort, Retry, Fail".
    {EBUSY,       AnyStep,          PermissionDenied},     // in use elsewhere: a sharing conflict
    {ETXTBSY,     AnyStep,          PermissionDenied},     // a program file being run
    {EROFS,       AnyStep,          PermissionDenied},     // write-protected medium
    {ENXIO,       AnyStep,          DeviceUnavailable},    // no such unit
    {ENODEV,      AnyStep,          DeviceUnavailable},
    {ENOMEDIUM,   AnyStep,          DiskNotReady},
    {EMEDIUMTYPE, AnyStep,          DiskMediaError},
    {EIO,         AnyStep,          DeviceIoError},
    {EBADMSG,     AnyStep,          DeviceIoError},        // data the medium holds is damaged
    {EUCLEAN,     AnyStep,          DeviceIoError},        // the file system is damaged
    {EREMOTEIO,   AnyStep,          DeviceIoError},
    // Each step's own rows; its AnyError row takes every errno not named.
    {ENOENT,      OpenForReading,   FileNotFound},
    {EACCES,      OpenForReading,   PathFileAccessError},
    {EPERM,       OpenForReading,   PathFileAccessError},
    {EISDIR,      OpenForReading,   PathFileAccessError},
    {EMFILE,      OpenForReading,   TooManyFiles},
    {ENFILE,      OpenForReading,   TooManyFiles},
    {ENOMEM,      OpenForReading,   OutOfMemory},
    {AnyError,    OpenForReading,   FileNotFound},         // ENOTDIR, ELOOP, ...: no such file
    {AnyError,    ReadBlock,        PathFileAccessError},  // EISDIR: a folder opened as text
    {EMFILE,      OpenProbe,        TooManyFiles},
    {ENFILE,      OpenProbe,        TooManyFiles},
    {ENOSPC,      OpenProbe,        TooManyFiles},         // no room for another folder entry
    {EDQUOT,      OpenProbe,        TooManyFiles},         // the same, by the quota
    {ENOMEM,      OpenProbe,        OutOfMemory},
    {AnyError,    OpenProbe,        PathFileAccessError},  // EACCES, EISDIR, ENOENT, ELOOP, ...
    {EMFILE,      OpenDatabase,     TooManyFiles},
    {ENFILE,      OpenDatabase,     TooManyFiles},
    {ENOSPC,      OpenDatabase,     TooManyFiles},         // no room for another folder entry
    {EDQUOT,      OpenDatabase,     TooManyFiles},         // the same, by the quota
    {ENOMEM,      OpenDatabase,     OutOfMemory},
    {AnyError,    OpenDatabase,     PathFileAccessError},  // as at the probe
    {ENOSPC,      WriteRecord,      DiskFull},
    {EDQUOT,      WriteRecord,      DiskFull},
    {EFBIG,       WriteRecord,      DiskFull},             // the file size limit
    {AnyError,    WriteRecord,      PathFileAccessError},
    {EACCES,      DeleteFile,       PathFileAccessError},  // the deletion is denied
    {EPERM,       DeleteFile,       PathFileAccessError},
    {AnyError,    DeleteFile,       FileNotFound},         // ENOENT, EISDIR, ...: no such file
    {EEXIST,      RenameFile,       FileAlreadyExists},
    {ENOTEMPTY,   RenameFile,       FileAlreadyExists},    // the new name, a folder with entries
    {ENOENT,      RenameFile,       FileNotFound},
    {AnyError,    RenameFile,       IllegalFunctionCall},  // EACCES, EISDIR, EXDEV, ENOSPC, ...
    {EWOULDBLOCK, LockFolder,       PermissionDenied},     // another run holds the folder
    {EACCES,      LockFolder,       PermissionDenied},     // a folder that cannot be read: no lock
    {EPERM,       LockFolder,       PermissionDenied},
    {EMFILE,      LockFolder,       TooManyFiles},
    {ENFILE,      LockFolder,       TooManyFiles},
    {AnyError,    LockFolder,       PathFileAccessError},
};
// clang-format on

}  // namespace

std::string ErrorText(int errnoValue) {
  return std::strerror(errnoValue);
}

ErrorNumber ErrorNumberForErrno(FileStep step, int errnoValue) {
  for (const ErrnoRow& row : ErrnoRows) {
    if (row.Holds(step, errnoValue)) return row.number;
  }
  return PathFileAccessError;  // every step has a row for any errno
}
