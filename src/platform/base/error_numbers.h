// SPDX-License-Identifier: MIT
// The program's error numbers, and the one table that turns the errno of a
// failing platform call into one of them.
#pragma once

#include <cstdint>
#include <string>

// Error numbers as the fatal error report knows them.
enum ErrorNumber : std::uint8_t {
  IllegalFunctionCall = 5,
  OutOfMemory = 7,
  OutOfStringSpace = 14,
  DeviceFault = 25,
  FileNotFound = 53,
  DeviceIoError = 57,
  FileAlreadyExists = 58,
  DiskFull = 61,
  InputPastEndOfFile = 62,
  BadRecordNumber = 63,
  TooManyFiles = 67,
  DeviceUnavailable = 68,
  PermissionDenied = 70,
  DiskNotReady = 71,
  DiskMediaError = 72,
  PathFileAccessError = 75,
};

// The file operations whose failures the program tells apart: the same errno
// means different things at different steps.
enum class FileStep {
  OpenForReading,    // a text reader's open of an existing file
  ReadBlock,         // a text reader's block read
  OpenProbe,         // the probe's open for reading and writing, creating when missing
  OpenDatabase,      // the database's open for reading and writing, creating when missing
  PositionDatabase,  // setting the database's file position
  WriteRecord,       // one record write
  DeleteFile,        // removing an ordinary file
  RenameFile,        // a rename that never replaces
  LockFolder,        // the folder opened and locked for the run's database names
};

// The error number for a platform call at `step` that failed with `errnoValue`.
ErrorNumber ErrorNumberForErrno(FileStep step, int errnoValue);
// The system's own words for an errno, as messages on standard error use them.
std::string ErrorText(int errnoValue);
