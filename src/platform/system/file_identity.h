// SPDX-License-Identifier: MIT
// What a file is and which one: its kind (an ordinary file, a folder, a
// device, a pipe) and its device and inode, which tell whether two names or
// descriptors are the same file.
#pragma once

#include <sys/types.h>

#include <ctime>

#include "platform/system/file_system.h"

enum class FileKind { Ordinary, Directory, Device, Pipe, Other };

struct FileIdentity {
  FileKind kind = FileKind::Other;
  dev_t device = 0;
  ino_t inode = 0;
  mode_t permissions = 0;  // the access bits
  uid_t owner = 0;
  gid_t group = 0;
  off_t length = 0;             // in bytes
  struct timespec modified {};  // the last change of the file's bytes
  bool SameFileAs(const FileIdentity& other) const {
    return device == other.device && inode == other.inode;
  }
};

// The identity of an open descriptor.
FileResult IdentifyOpenFile(int fd, FileIdentity& identity);
// The identity of the file a name leads to, through symbolic links; ENOENT
// when there is none.
FileResult IdentifyPath(const char* name, FileIdentity& identity);
// The identity of the name itself: a symbolic link is not followed (its
// kind is Other).
FileResult IdentifyName(const char* name, FileIdentity& identity);
