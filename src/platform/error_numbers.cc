// SPDX-License-Identifier: MIT
// How Linux's errno values map onto the program's error numbers.
//
// First the device-level failures, the same at every step (the kernel reports
// them where a PC would have asked "Abort, Retry, Fail"):
//
//   errno                      error number
//   EBUSY, ETXTBSY             70 Permission denied    (the file is in use by another
//                                                       program: a sharing conflict)
//   EROFS                      70 Permission denied    (write-protected medium)
//   ENXIO, ENODEV              68 Device unavailable   (no such unit)
//   ENOMEDIUM                  71 Disk not ready
//   EMEDIUMTYPE                72 Disk-media error
//   EIO at a record write      25 Device fault         (the drive reports a write fault)
//   EIO elsewhere, EBADMSG,
//   EUCLEAN, EREMOTEIO         57 Device I/O error
//
// Then each step's own rows; an errno not named there takes the step's last row:
//
//   open for reading   ENOENT 53; EACCES, EPERM, EISDIR 75; EMFILE, ENFILE 67;
//                      ENOMEM 7; else (ENOTDIR, ELOOP, ENAMETOOLONG, ...) 53
//   block read         75 (EISDIR: a directory opened as text)
//   open probe / open database
//                      EMFILE, ENFILE 67; ENOSPC, EDQUOT 67 (no room for another
//                      directory entry); ENOMEM 7; else (EACCES, EPERM, EISDIR,
//                      ENOENT, ENOTDIR, ELOOP, ENAMETOOLONG, EEXIST, ...) 75; the
//                      same for the probe's look for the unfinished mark
//   position database  63
//   record write       ENOSPC, EDQUOT, EFBIG 61 (the file cannot grow); else 75;
//                      the same for making the database durable and closing it,
//                      where a write the system held back can still fail, and
//                      for setting and removing its unfinished mark
//   delete             EACCES, EPERM 75 (the deletion is denied); else (ENOENT,
//                      EISDIR, ENOTDIR, ELOOP, ENAMETOOLONG, ...) 53
//   rename             EEXIST, ENOTEMPTY 58; ENOENT 53; else (EACCES, EPERM,
//                      EISDIR, EXDEV, ENOSPC, ...) 5
//   lock folder        EWOULDBLOCK 70 (another run holds the folder's lock);
//                      EMFILE, ENFILE 67; else 75
//
// Linux locks are advisory: another program's lock never makes an open, a
// read or a delete fail. The lock-conflict rows are met through EBUSY and
// ETXTBSY, and through the lock that every run takes on its folder.
#include "platform/error_numbers.h"

#include <cerrno>
#include <cstring>

namespace {

bool DeviceLevel(FileStep step, int e, ErrorNumber& number) {
  switch (e) {
    case EBUSY:
    case ETXTBSY:
    case EROFS:
      number = PermissionDenied;
      return true;
    case ENXIO:
    case ENODEV:
      number = DeviceUnavailable;
      return true;
    case ENOMEDIUM:
      number = DiskNotReady;
      return true;
    case EMEDIUMTYPE:
      number = DiskMediaError;
      return true;
    case EIO:
      number = step == FileStep::WriteRecord ? DeviceFault : DeviceIoError;
      return true;
    case EBADMSG:
    case EUCLEAN:
    case EREMOTEIO:
      number = DeviceIoError;
      return true;
    default:
      return false;
  }
}

ErrorNumber StepRow(FileStep step, int e) {
  switch (step) {
    case FileStep::OpenForReading:
      switch (e) {
        case ENOENT: return FileNotFound;
        case EACCES: case EPERM: case EISDIR: return PathFileAccessError;
        case EMFILE: case ENFILE: return TooManyFiles;
        case ENOMEM: return OutOfMemory;
        default: return FileNotFound;
      }
    case FileStep::ReadBlock:
      return PathFileAccessError;
    case FileStep::OpenProbe:
    case FileStep::OpenDatabase:
      switch (e) {
        case EMFILE: case ENFILE: case ENOSPC: case EDQUOT: return TooManyFiles;
        case ENOMEM: return OutOfMemory;
        default: return PathFileAccessError;
      }
    case FileStep::PositionDatabase:
      return BadRecordNumber;
    case FileStep::WriteRecord:
      switch (e) {
        case ENOSPC: case EDQUOT: case EFBIG: return DiskFull;
        default: return PathFileAccessError;
      }
    case FileStep::DeleteFile:
      switch (e) {
        case EACCES: case EPERM: return PathFileAccessError;
        default: return FileNotFound;
      }
    case FileStep::RenameFile:
      switch (e) {
        case EEXIST: case ENOTEMPTY: return FileAlreadyExists;
        case ENOENT: return FileNotFound;
        default: return IllegalFunctionCall;
      }
    case FileStep::LockFolder:
      switch (e) {
        case EWOULDBLOCK: return PermissionDenied;
        case EMFILE: case ENFILE: return TooManyFiles;
        default: return PathFileAccessError;
      }
  }
  return PathFileAccessError;
}

}  // namespace

std::string ErrorText(int errnoValue) {
  return std::strerror(errnoValue);
}

ErrorNumber ErrorNumberForErrno(FileStep step, int errnoValue) {
  ErrorNumber number{};
  if (step != FileStep::PositionDatabase && DeviceLevel(step, errnoValue, number)) return number;
  return StepRow(step, errnoValue);
}
