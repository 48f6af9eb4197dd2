// SPDX-License-Identifier: MIT
// A file system double over the real one that makes one chosen call fail, for
// the failures no disk on this machine can be made to produce (an I/O error
// at the Nth read, a device that is not ready, a sharing conflict, a file
// system without extended attributes).
#pragma once

#include <cstddef>

enum class FaultyCall {
  Open,
  Read,
  Write,
  Seek,
  Unlink,
  Rename,
  Close,
  Sync,
  SetAttribute,
  GetAttribute,
  RemoveAttribute,
  Link,
  Chown,
  UniqueFile,   // a new file under a unique name
  Permissions,  // fchmod
  Replace,      // a rename over an existing name
  StatOpen,     // fstat
  StatName,     // stat
  RealPath,     // a name with its links followed
  Count         // not a call: how many kinds there are
};

struct Fault {
  FaultyCall call;
  int nth = 1;    // the 1st, 2nd, ... call of that kind fails
  int error = 0;  // errno of the failure; 0 with shortBy > 0: a short write
  std::size_t shortBy = 0;
  // Besides: a file system without extended attributes (as ramfs, FAT),
  // every attribute call failing with ENOTSUP.
  bool withoutAttributes = false;
};

// Installs the double for the lifetime of the guard. A second fault, when
// given, strikes as well: a failure on a file system that also lacks
// something (no files without a name, say).
class FaultyFileSystem {
 public:
  explicit FaultyFileSystem(Fault fault, Fault second = {FaultyCall::Count});
  ~FaultyFileSystem();
  FaultyFileSystem(const FaultyFileSystem&) = delete;
  FaultyFileSystem& operator=(const FaultyFileSystem&) = delete;
  // How many calls of that kind were made.
  static int Calls(FaultyCall call);
};
