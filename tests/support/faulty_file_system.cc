// SPDX-License-Identifier: MIT
#include "support/faulty_file_system.h"

#include <array>
#include <cerrno>

#include "platform/system/file_system.h"

namespace {

// Stands between the program and the real file calls: the guard's constructor stores the faults,
// clears the counters and installs a table of wrappers. A wrapper asks Strikes, which counts the
// call and decides whether it fails with a chosen errno; otherwise the call goes on to
// SystemFileCalls. Faults and counters are globals shared by the wrappers, so only one guard can
// be in use at a time.
Fault gFault{};
// Count matches no real call, so a second fault left at this value never strikes.
Fault gSecond{FaultyCall::Count};
std::array<int, static_cast<std::size_t>(FaultyCall::Count)> gCalls{};

// True when this call is the one that must fail; sets errno for it.
bool Strikes(FaultyCall call) {
  // Counted before the comparison, so nth starts at 1. With nth = 3 the first two calls go
  // through, the third fails and the fourth goes through again.
  int count = ++gCalls[static_cast<std::size_t>(call)];
  for (const Fault& fault : {gFault, gSecond}) {
    if (call == fault.call && count == fault.nth && fault.error != 0) {
      errno = fault.error;
      return true;
    }
  }
  return false;
}

// SystemFileCalls has to give the real table even while the double is installed; otherwise the
// wrapper would call itself.
int FaultyOpen(const char* name, int flags, mode_t mode) {
  return Strikes(FaultyCall::Open) ? -1 : SystemFileCalls().open(name, flags, mode);
}
ssize_t FaultyRead(int fd, void* into, std::size_t count) {
  return Strikes(FaultyCall::Read) ? -1 : SystemFileCalls().read(fd, into, count);
}
ssize_t FaultyWrite(int fd, const void* from, std::size_t count) {
  if (Strikes(FaultyCall::Write)) return -1;
  // Strikes has already counted this write, so this is its own number. A short write needs error
  // 0, or the call would have failed above, and shortBy no larger than count: 512 bytes with
  // shortBy 12 pass on 500. Only the first fault can shorten a write.
  int count_now = gCalls[static_cast<std::size_t>(FaultyCall::Write)];
  if (gFault.call == FaultyCall::Write && gFault.shortBy > 0 && count_now == gFault.nth) {
    count -= gFault.shortBy;
  }
  return SystemFileCalls().write(fd, from, count);
}
off_t FaultySeek(int fd, off_t offset, int whence) {
  return Strikes(FaultyCall::Seek) ? -1 : SystemFileCalls().lseek(fd, offset, whence);
}
int FaultyUnlink(const char* name) {
  return Strikes(FaultyCall::Unlink) ? -1 : SystemFileCalls().unlink(name);
}
int FaultyRename(const char* from, const char* to) {
  return Strikes(FaultyCall::Rename) ? -1 : SystemFileCalls().renameNoreplace(from, to);
}

int FaultyClose(int fd) {
  // The descriptor is gone even when the close reports a failure.
  int closed = SystemFileCalls().close(fd);
  // Asked after the real close, so that close cannot overwrite the errno set here.
  return Strikes(FaultyCall::Close) ? -1 : closed;
}
int FaultySync(int fd) {
  return Strikes(FaultyCall::Sync) ? -1 : SystemFileCalls().fsync(fd);
}
// A file system without attributes answers every attribute call so.
bool NoAttributes() {
  if (!gFault.withoutAttributes) return false;
  errno = ENOTSUP;
  return true;
}

int FaultySetAttribute(int fd, const char* name, const void* value, std::size_t size, int flags) {
  // Strikes comes first, so the call is counted either way and a chosen error wins over ENOTSUP.
  if (Strikes(FaultyCall::SetAttribute) || NoAttributes()) return -1;
  return SystemFileCalls().fsetxattr(fd, name, value, size, flags);
}
ssize_t FaultyGetAttribute(int fd, const char* name, void* value, std::size_t size) {
  if (Strikes(FaultyCall::GetAttribute) || NoAttributes()) return -1;
  return SystemFileCalls().fgetxattr(fd, name, value, size);
}
int FaultyRemoveAttribute(int fd, const char* name) {
  if (Strikes(FaultyCall::RemoveAttribute) || NoAttributes()) return -1;
  return SystemFileCalls().fremovexattr(fd, name);
}

int FaultyLink(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
  return Strikes(FaultyCall::Link)
             ? -1
             : SystemFileCalls().linkat(fromFolder, from, toFolder, to, flags);
}
int FaultyChown(int fd, uid_t owner, gid_t group) {
  return Strikes(FaultyCall::Chown) ? -1 : SystemFileCalls().fchown(fd, owner, group);
}

// On a struck call no file is made and the pattern keeps its placeholder letters.
int FaultyUniqueFile(char* pattern, int flags) {
  return Strikes(FaultyCall::UniqueFile) ? -1 : SystemFileCalls().mkostemp(pattern, flags);
}
int FaultyPermissions(int fd, mode_t permissions) {
  return Strikes(FaultyCall::Permissions) ? -1 : SystemFileCalls().fchmod(fd, permissions);
}
int FaultyReplace(const char* from, const char* to) {
  return Strikes(FaultyCall::Replace) ? -1 : SystemFileCalls().rename(from, to);
}
int FaultyStatOpen(int fd, struct stat* into) {
  return Strikes(FaultyCall::StatOpen) ? -1 : SystemFileCalls().fstat(fd, into);
}
int FaultyStatName(const char* name, struct stat* into) {
  return Strikes(FaultyCall::StatName) ? -1 : SystemFileCalls().stat(name, into);
}
char* FaultyRealPath(const char* name, char* resolved) {
  return Strikes(FaultyCall::RealPath) ? nullptr : SystemFileCalls().realpath(name, resolved);
}

// The entries go by position and must follow the member order of FileSystemCalls, which is not the
// order of FaultyCall. Swapping two of the same signature, such as FaultyClose and FaultySync,
// would still compile.
const FileSystemCalls FaultyCalls{
    FaultyOpen,         FaultyRead,         FaultyWrite,           FaultySeek,
    FaultyClose,        FaultyUnlink,       FaultyRename,          FaultySync,
    FaultySetAttribute, FaultyGetAttribute, FaultyRemoveAttribute, FaultyLink,
    FaultyChown,        FaultyUniqueFile,   FaultyPermissions,     FaultyReplace,
    FaultyStatOpen,     FaultyStatName,     FaultyRealPath};

}  // namespace

FaultyFileSystem::FaultyFileSystem(Fault fault, Fault second) {
  gFault = fault;
  gSecond = second;
  gCalls.fill(0);
  UseFileSystemCalls(&FaultyCalls);
}

// The counters are left alone, so Calls can still be read after the guard is gone, until the next
// one clears them.
FaultyFileSystem::~FaultyFileSystem() {
  UseFileSystemCalls(nullptr);
}

// Includes the calls that were made to fail. Count itself must not be passed, as it lies one past
// the end of the array.
int FaultyFileSystem::Calls(FaultyCall call) {
  return gCalls[static_cast<std::size_t>(call)];
}
