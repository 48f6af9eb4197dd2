/*
 * Wraps Linux file calls so that a failure comes back as a FileResult carrying its errno. Opening,
 * reading, writing, seeking, closing, deleting and renaming go through the table that gCalls
 * points at, which can be swapped; the other calls go to the system directly. Opens note their
 * descriptor in gOpenFiles and closes clear it, so that CloseEveryOpenFile knows what is left to
 * close.
 */
#include "platform/file_system.h"

#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cerrno>

namespace {

int SystemOpen(const char* name, int flags, mode_t mode) { return ::open(name, flags, mode); }
ssize_t SystemRead(int fd, void* into, std::size_t count) { return ::read(fd, into, count); }
ssize_t SystemWrite(int fd, const void* from, std::size_t count) {
  return ::write(fd, from, count);
}
off_t SystemSeek(int fd, off_t offset, int whence) { return ::lseek(fd, offset, whence); }
int SystemClose(int fd) { return ::close(fd); }
int SystemUnlink(const char* name) { return ::unlink(name); }

int SystemRenameNoReplace(const char* from, const char* to) {
  if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 0;
  // These two can mean that the flag is unsupported; any other error, such as EEXIST, is final and
  // goes to the caller.
  if (errno != EINVAL && errno != ENOSYS) return -1;
  // A file system without the no-replace flag: a hard link is refused with
  // EEXIST when the new name exists, which gives the same guarantee.
  if (::link(from, to) != 0) return -1;
  return ::unlink(from);
}

const FileSystemCalls kSystemCalls{SystemOpen,  SystemRead,   SystemWrite,          SystemSeek,
                                   SystemClose, SystemUnlink, SystemRenameNoReplace};
const FileSystemCalls* gCalls = &kSystemCalls;

// The descriptors open now; -1 marks a free slot. The program never has more
// than three files open at once.
std::array<int, 16> gOpenFiles = [] {
  std::array<int, 16> slots{};
  slots.fill(-1);
  return slots;
}();

void NoteOpened(int fd) {
  for (int& slot : gOpenFiles) {
    if (slot == -1) {
      slot = fd;
      return;
    }
  }
}

bool NoteClosed(int fd) {
  for (int& slot : gOpenFiles) {
    if (slot == fd) {
      slot = -1;
      return true;
    }
  }
  return false;
}

// Must follow the call at once, before errno changes. A read of 0 bytes gives {0, 0}, so end of
// file is no error; a negative value with errno still 0 becomes EIO, so that a failure always has
// a cause.
FileResult Answer(long value) {
  if (value < 0) return FileResult{value, errno != 0 ? errno : EIO};
  return FileResult{value, 0};
}

FileResult OpenNoted(const char* name, int flags) {
  int fd;
  do {
    errno = 0;
    fd = gCalls->open(name, flags | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd >= 0) NoteOpened(fd);
  return Answer(fd);
}

}  // namespace

const FileSystemCalls& SystemFileCalls() { return kSystemCalls; }
// Null brings back the system's table. Only the pointer is kept, so the table must outlive its
// use.
void UseFileSystemCalls(const FileSystemCalls* calls) {
  gCalls = calls != nullptr ? calls : &kSystemCalls;
}

FileResult OpenFileForReading(const char* name) { return OpenNoted(name, O_RDONLY); }
FileResult OpenFileForReadWrite(const char* name) { return OpenNoted(name, O_RDWR | O_CREAT); }

FileResult ReadFileBlock(int fd, void* into, std::size_t count) {
  ssize_t got;
  do {
    errno = 0;
    got = gCalls->read(fd, into, count);
  } while (got < 0 && errno == EINTR);
  return Answer(got);
}

// Can write less than count without an error; the result's value tells how much.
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

// By default this signal ends the process; ignored, a write past the size limit fails with EFBIG
// instead.
void IgnoreFileSizeLimitSignal() { ::signal(SIGXFSZ, SIG_IGN); }

bool InputReady(int fd) {
  pollfd ready{fd, POLLIN, 0};
  int answer;
  do {
    answer = ::poll(&ready, 1, 0);
  } while (answer < 0 && errno == EINTR);
  // A hang-up or a failed poll counts as ready too; only 0, nothing to report, means no.
  return answer != 0;
}

bool IsOrdinaryFile(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// close is never retried: on Linux the descriptor is gone even after EINTR.
void CloseFile(int fd) {
  // A descriptor that is not noted is left alone, so closing one twice in a row makes one system
  // call.
  if (fd >= 0 && NoteClosed(fd)) gCalls->close(fd);
}

void CloseEveryOpenFile() {
  for (int& slot : gOpenFiles) {
    if (slot != -1) {
      int fd = slot;
      slot = -1;
      gCalls->close(fd);
    }
  }
}

FileResult DeleteFile(const char* name) {
  errno = 0;
  return Answer(gCalls->unlink(name));
}

FileResult RenameFileNoReplace(const char* from, const char* to) {
  errno = 0;
  return Answer(gCalls->rename_noreplace(from, to));
}
