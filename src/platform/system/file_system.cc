// SPDX-License-Identifier: MIT
#include "platform/system/file_system.h"

#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

// Wraps the platform's file calls so that each answers with a FileResult. The System functions
// give the calls plain addresses for the SystemCalls table; most wrappers reach them through
// gCalls, which UseFileSystemCalls can redirect, while flock, ftruncate, poll, fcntl, signal and
// the fstat of FileLength and KindOfOpenFile are called directly. A typical wrapper clears errno,
// makes the call, repeats it on EINTR where that is harmless, and hands the value to Answer.
int SystemOpen(const char* name, int flags, mode_t mode) {
  return ::open(name, flags, mode);
}
ssize_t SystemRead(int fd, void* into, std::size_t count) {
  return ::read(fd, into, count);
}
ssize_t SystemWrite(int fd, const void* from, std::size_t count) {
  return ::write(fd, from, count);
}
off_t SystemSeek(int fd, off_t offset, int whence) {
  return ::lseek(fd, offset, whence);
}
int SystemClose(int fd) {
  return ::close(fd);
}
int SystemSync(int fd) {
  return ::fsync(fd);
}
int SystemUnlink(const char* name) {
  return ::unlink(name);
}
int SystemSetAttribute(int fd, const char* name, const void* value, std::size_t size, int flags) {
  return ::fsetxattr(fd, name, value, size, flags);
}
ssize_t SystemGetAttribute(int fd, const char* name, void* value, std::size_t size) {
  return ::fgetxattr(fd, name, value, size);
}
int SystemRemoveAttribute(int fd, const char* name) {
  return ::fremovexattr(fd, name);
}
int SystemLink(int fromFolder, const char* from, int toFolder, const char* to, int flags) {
  return ::linkat(fromFolder, from, toFolder, to, flags);
}
int SystemChangeOwner(int fd, uid_t owner, gid_t group) {
  return ::fchown(fd, owner, group);
}

int SystemUniqueFile(char* pattern, int flags) {
  return ::mkostemp(pattern, flags);
}
int SystemChangePermissions(int fd, mode_t permissions) {
  return ::fchmod(fd, permissions);
}
int SystemRename(const char* from, const char* to) {
  return ::rename(from, to);
}
int SystemStatOpen(int fd, struct stat* into) {
  return ::fstat(fd, into);
}
int SystemStatName(const char* name, struct stat* into) {
  return ::stat(name, into);
}
char* SystemRealPath(const char* name, char* resolved) {
  return ::realpath(name, resolved);
}

int SystemRenameNoReplace(const char* from, const char* to) {
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  // EINVAL and ENOSYS mean the flag or the call is not supported; another errno, such as EEXIST,
  // is the final answer.
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // A file system without the no-replace flag: a hard link is refused with
  // EEXIST when the new name exists, which gives the same guarantee.
  if (::link(from, to) != 0) return -1;
  // Until this unlink the file has both names; if it fails, both stay and the answer is -1.
  return ::unlink(from);
}

// A field added to FileSystemCalls needs an entry here, in declaration order: one left out would
// be a null pointer.
const FileSystemCalls SystemCalls{
    .open = SystemOpen,
    .read = SystemRead,
    .write = SystemWrite,
    .lseek = SystemSeek,
    .close = SystemClose,
    .unlink = SystemUnlink,
    .renameNoreplace = SystemRenameNoReplace,
    .fsync = SystemSync,
    .fsetxattr = SystemSetAttribute,
    .fgetxattr = SystemGetAttribute,
    .fremovexattr = SystemRemoveAttribute,
    .linkat = SystemLink,
    .fchown = SystemChangeOwner,
    .mkostemp = SystemUniqueFile,
    .fchmod = SystemChangePermissions,
    .rename = SystemRename,
    .fstat = SystemStatOpen,
    .stat = SystemStatName,
    .realpath = SystemRealPath,
};
// Namespace scope as the one seam of the file system: tests put a double in
// its place (UseFileSystemCalls); nothing else changes it.
const FileSystemCalls* gCalls = &SystemCalls;

// Failed() looks only at `error`, so a negative value must never carry 0: -1 with errno 0 becomes
// EIO. Callers clear errno first, or a stale one would be reported instead.
FileResult Answer(long value) {
  if (value < 0) return FileResult{value, errno != 0 ? errno : EIO};
  return FileResult{value, 0};
}

// Every open gets O_CLOEXEC here, so no descriptor leaks into a program started later. `mode`
// matters only when a file is created, and the umask is taken off it.
FileResult OpenWith(const char* name, int flags, mode_t mode = 0666) {
  int fd;
  do {
    errno = 0;
    fd = gCalls->open(name, flags | O_CLOEXEC, mode);
  } while (fd < 0 && errno == EINTR);
  return Answer(fd);
}

}  // namespace

const FileSystemCalls& SystemFileCalls() {
  return SystemCalls;
}
const FileSystemCalls& CurrentFileCalls() {
  return *gCalls;
}
void UseFileSystemCalls(const FileSystemCalls* calls) {
  // Only the pointer is kept, so the table must outlive its use.
  gCalls = calls != nullptr ? calls : &SystemCalls;
}

FileResult OpenFileForReading(const char* name) {
  return OpenWith(name, O_RDONLY);
}
FileResult OpenFileForReadingWithoutWaiting(const char* name) {
  return OpenWith(name, O_RDONLY | O_NONBLOCK);
}
FileResult OpenExistingFileForReadWrite(const char* name) {
  return OpenWith(name, O_RDWR);
}
FileResult CreateNewFile(const char* name) {
  return OpenWith(name, O_RDWR | O_CREAT | O_EXCL);
}
FileResult CreateOrEmptyFile(const char* name) {
  return OpenWith(name, O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW);
}
FileResult OpenFileForReadWrite(const char* name) {
  return OpenWith(name, O_RDWR | O_CREAT);
}
FileResult OpenFileForReadWriteNotThroughLink(const char* name) {
  return OpenWith(name, O_RDWR | O_CREAT | O_NOFOLLOW);
}
FileResult OpenCurrentFolder() {
  return OpenWith(".", O_RDONLY | O_DIRECTORY);
}
FileResult OpenFolder(const char* name) {
  return OpenWith(name, O_RDONLY | O_DIRECTORY);
}
FileResult CreateUnnamedFileIn(const char* folder) {
  // O_TMPFILE takes the folder in place of a file name. O_EXCL must stay out: with it,
  // LinkOpenFile could not give the file a name later.
  return OpenWith(folder, O_TMPFILE | O_RDWR, 0600);
}

// The name /proc gives the descriptor serves any process; where /proc is
// missing (ENOENT), the descriptor itself serves a process that may read any
// folder, and fails with ENOENT too for any other.
FileResult LinkOpenFile(int fd, const char* name) {
  std::string path = "/proc/self/fd/" + std::to_string(fd);
  errno = 0;
  // The /proc entry is itself a symbolic link (descriptor 7 is /proc/self/fd/7); AT_SYMLINK_FOLLOW
  // makes linkat link the file behind it.
  FileResult linked =
      Answer(gCalls->linkat(AT_FDCWD, path.c_str(), AT_FDCWD, name, AT_SYMLINK_FOLLOW));
  // ENOENT can also mean that the folder of `name` is missing; the second try then fails too, and
  // the first answer is returned.
  if (linked.error == ENOENT) {
    errno = 0;
    FileResult direct = Answer(gCalls->linkat(fd, "", AT_FDCWD, name, AT_EMPTY_PATH));
    if (!direct.Failed()) return direct;
  }
  return linked;
}

FileResult SetFileOwner(int fd, uid_t owner, gid_t group) {
  errno = 0;
  return Answer(gCalls->fchown(fd, owner, group));
}

// The lock belongs to the open file, not to the descriptor number: one made by DuplicateFile
// shares it, and closing just one of the two does not release it.
FileResult LockExclusively(int fd) {
  int done;
  do {
    errno = 0;
    done = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (done < 0 && errno == EINTR);
  return Answer(done);
}

FileResult SyncFolderEntries(int fd) {
  FileResult synced = SyncFile(fd);
  if (synced.error == EINVAL || synced.error == ENOTSUP) return {};
  return synced;
}

FileResult SyncFile(int fd) {
  int done;
  do {
    errno = 0;
    done = gCalls->fsync(fd);
  } while (done < 0 && errno == EINTR);
  return Answer(done);
}

// A read that fails with EINTR has taken no bytes, so repeating it loses none. EAGAIN is passed
// on, which OpenFileForReadingWithoutWaiting relies on.
FileResult ReadFileBlock(int fd, void* into, std::size_t count) {
  ssize_t got;
  do {
    errno = 0;
    got = gCalls->read(fd, into, count);
  } while (got < 0 && errno == EINTR);
  return Answer(got);
}

// A short write counts as success: if 1000 of 4096 bytes went out, the value is 1000 and the
// caller must write the other 3096.
FileResult WriteFileBlock(int fd, const void* from, std::size_t count) {
  ssize_t put;
  do {
    errno = 0;
    put = gCalls->write(fd, from, count);
  } while (put < 0 && errno == EINTR);
  return Answer(put);
}

FileResult SetFilePosition(int fd, off_t offset) {
  errno = 0;
  return Answer(gCalls->lseek(fd, offset, SEEK_SET));
}

// A length past the end makes the file longer, filled with zero bytes.
FileResult TruncateFile(int fd, off_t length) {
  int done;
  do {
    errno = 0;
    done = ::ftruncate(fd, length);
  } while (done < 0 && errno == EINTR);
  return Answer(done);
}

off_t FileLength(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 ? st.st_size : -1;
}

void IgnoreFileSizeLimitSignal() {
  ::signal(SIGXFSZ, SIG_IGN);
}

bool InputReady(int fd) {
  // poll reports a hang-up or an error without being asked, so a pipe whose writer has gone counts
  // as ready. The timeout of 0 makes this a look, not a wait.
  pollfd ready{fd, POLLIN, 0};
  int answer;
  do {
    answer = ::poll(&ready, 1, 0);
  } while (answer < 0 && errno == EINTR);
  // A failed poll (-1) also counts as ready, so the caller goes on to read instead of waiting.
  return answer != 0;
}

bool IsOrdinaryFile(int fd) {
  return KindOfOpenFile(fd) == OpenFileKind::Ordinary;
}

OpenFileKind KindOfOpenFile(int fd) {
  struct stat st {};
  // A failed fstat gives Other, so IsOrdinaryFile then answers false.
  if (::fstat(fd, &st) != 0) return OpenFileKind::Other;
  if (S_ISREG(st.st_mode)) return OpenFileKind::Ordinary;
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return OpenFileKind::Device;
  return OpenFileKind::Other;
}

// close is never retried: on Linux the descriptor is gone even after EINTR.
FileResult DuplicateFile(int fd) {
  errno = 0;
  // Takes the lowest free descriptor and sets close-on-exec in the same step, which plain dup does
  // not do.
  return Answer(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
}

FileResult CloseFile(int fd) {
  errno = 0;
  return Answer(gCalls->close(fd));
}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
  // Without this check, assigning an object to itself would close its own descriptor.
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

FileResult OpenFile::Close() {
  if (fd_ < 0) return {};
  // fd_ becomes -1 before the close, even one that fails, so a later Close or the destructor
  // cannot close a number that has since been given to another file.
  return CloseFile(std::exchange(fd_, -1));
}

FileResult DeleteFile(const char* name) {
  errno = 0;
  return Answer(gCalls->unlink(name));
}

FileResult RenameFileNoReplace(const char* from, const char* to) {
  errno = 0;
  return Answer(gCalls->renameNoreplace(from, to));
}

FileResult SetFileAttribute(int fd, const char* name, std::string_view value) {
  int done;
  do {
    errno = 0;
    // The size goes with the data, so the value needs no terminator and may be empty.
    done = gCalls->fsetxattr(fd, name, value.data(), value.size(), 0);
  } while (done < 0 && errno == EINTR);
  return Answer(done);
}

FileResult LookForFileAttribute(int fd, const char* name) {
  ssize_t size;
  do {
    errno = 0;
    // Size 0 asks for the length alone and copies nothing. The length is dropped: an empty
    // attribute and one of 12 bytes both answer 1.
    size = gCalls->fgetxattr(fd, name, nullptr, 0);
  } while (size < 0 && errno == EINTR);
  if (size >= 0) return FileResult{1, 0};
  return Answer(size);
}

// No terminator is added, so only the first `value` bytes of `into` count. With `size` 0 the
// answer is the attribute's length.
FileResult ReadFileAttribute(int fd, const char* name, char* into, std::size_t size) {
  ssize_t got;
  do {
    errno = 0;
    got = gCalls->fgetxattr(fd, name, into, size);
  } while (got < 0 && errno == EINTR);
  return Answer(got);
}

FileResult RemoveFileAttribute(int fd, const char* name) {
  int done;
  do {
    errno = 0;
    done = gCalls->fremovexattr(fd, name);
  } while (done < 0 && errno == EINTR);
  return Answer(done);
}
