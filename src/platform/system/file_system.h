// SPDX-License-Identifier: MIT
// The file system of the current directory, as the program uses it: one
// wrapper per platform call, each answering with the call's value or its errno,
// and the owner of an open descriptor.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <string_view>
#include <utility>

// A platform call's answer: `value` on success (error 0), or the errno.
struct FileResult {
  long value = 0;
  int error = 0;
  bool Failed() const { return error != 0; }
};

// Opens an existing file for reading only; never creates one.
FileResult OpenFileForReading(const char* name);
// As OpenFileForReading, but the open of a named pipe never waits for its
// writer, and a read of a pipe with nothing in it fails with EAGAIN at once
// instead of waiting: the reader waits itself, where it can be stopped.
FileResult OpenFileForReadingWithoutWaiting(const char* name);
// Opens an existing file for reading and writing; never creates one.
FileResult OpenExistingFileForReadWrite(const char* name);
// Creates a new, empty file and opens it for reading and writing; fails with
// EEXIST when the name exists in any form (a symbolic link that points
// nowhere included, which is never followed).
FileResult CreateNewFile(const char* name);
// Opens a file for reading and writing, created or emptied, never through a
// symbolic link in the name's place (ELOOP).
FileResult CreateOrEmptyFile(const char* name);
// Opens a file for reading and writing, creating it empty when it is missing;
// never truncates. The value is the descriptor.
FileResult OpenFileForReadWrite(const char* name);
// As OpenFileForReadWrite, but a symbolic link in the name's place is
// refused (ELOOP) instead of followed.
FileResult OpenFileForReadWriteNotThroughLink(const char* name);
// The current directory, opened to lock it or to make its entries durable.
FileResult OpenCurrentFolder();
// The folder of that name, opened to make its entries durable.
FileResult OpenFolder(const char* name);
// Opens a new file with no name in the folder `folder`, for reading and
// writing, readable by its owner alone; it is gone when its descriptor is
// closed unless LinkOpenFile gives it a name first. A file system without
// such files fails with EOPNOTSUPP (an old kernel: EISDIR or EINVAL).
FileResult CreateUnnamedFileIn(const char* folder);
// Gives the open file, one with no name included, the new name `name`; fails
// with EEXIST when the name is taken.
FileResult LinkOpenFile(int fd, const char* name);
// Gives the open file the owner and group; -1 leaves either as it is.
FileResult SetFileOwner(int fd, uid_t owner, gid_t group);
// Takes the exclusive advisory lock of the open file without waiting: fails
// with EWOULDBLOCK when another open file holds it. Released at the close.
FileResult LockExclusively(int fd);
// Makes what was written to the open file (or, for a folder, its entries)
// durable on the medium.
FileResult SyncFile(int fd);
// Makes the entries of the open folder durable (a rename into it, a delete,
// a new file). A file system that has no sync for a folder (EINVAL, ENOTSUP)
// is not a failure: there is nothing more to be had there.
FileResult SyncFolderEntries(int fd);
// One read of up to `count` bytes; the value is the number of bytes (0 at the end).
FileResult ReadFileBlock(int fd, void* into, std::size_t count);
// One write call; the value is the number of bytes written, which may be short.
FileResult WriteFileBlock(int fd, const void* from, std::size_t count);
// Sets the file position, counted from the start of the file.
FileResult SetFilePosition(int fd, off_t offset);
// Cuts the file back to `length` bytes.
FileResult TruncateFile(int fd, off_t length);
// The file's length in bytes, or -1.
off_t FileLength(int fd);
// A write past the file-size limit must fail with EFBIG like a full disk, not
// end the process with SIGXFSZ.
void IgnoreFileSizeLimitSignal();
// Whether a read of the open file would return at once (data, its end, or an
// error are there); a pipe or a terminal may make a read wait.
bool InputReady(int fd);
// Whether the open file is an ordinary file (not a directory, pipe or device).
bool IsOrdinaryFile(int fd);
// What the open file is, in one look: an ordinary file, a device (a
// terminal, /dev/zero, a disk, whose bytes may never end), or anything else
// (a pipe, a folder, a socket).
enum class OpenFileKind { Ordinary, Device, Other };
OpenFileKind KindOfOpenFile(int fd);
// A second descriptor of the open file, sharing its position; closed on exec.
FileResult DuplicateFile(int fd);
// Closes the descriptor; never retried, as the descriptor is gone either way.
FileResult CloseFile(int fd);
// Removes the ordinary file of that name (never a directory).
FileResult DeleteFile(const char* name);
// Gives the file a new name in the same directory; fails when the new name exists.
FileResult RenameFileNoReplace(const char* from, const char* to);
// An extended attribute of the open file: set to `value` (created or
// replaced), looked for (value 1 when it is there; ENODATA when it is not),
// read into `into` (the value is its length; ERANGE when it is longer than
// `size`) and removed (ENODATA when it was not there). A file system without
// extended attributes answers ENOTSUP.
FileResult SetFileAttribute(int fd, const char* name, std::string_view value = "");
FileResult LookForFileAttribute(int fd, const char* name);
FileResult ReadFileAttribute(int fd, const char* name, char* into, std::size_t size);
FileResult RemoveFileAttribute(int fd, const char* name);

// An open descriptor with one owner, closed when the owner goes (a failed
// close is then ignored) or earlier with Close, whose answer can be looked at.
class OpenFile {
 public:
  OpenFile() = default;
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() { Close(); }
  OpenFile(OpenFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  OpenFile& operator=(OpenFile&& other) noexcept;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  int Descriptor() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  // Closes it now; nothing when it is not open.
  FileResult Close();

 private:
  int fd_ = -1;
};

// The raw calls behind the wrappers. Tests put in their own to make the Nth
// call fail with a chosen errno, which no real disk here can be made to do.
struct FileSystemCalls {
  int (*open)(const char* name, int flags, mode_t mode);
  ssize_t (*read)(int fd, void* into, std::size_t count);
  ssize_t (*write)(int fd, const void* from, std::size_t count);
  off_t (*lseek)(int fd, off_t offset, int whence);
  int (*close)(int fd);
  int (*unlink)(const char* name);
  int (*renameNoreplace)(const char* from, const char* to);
  int (*fsync)(int fd);
  int (*fsetxattr)(int fd, const char* name, const void* value, std::size_t size, int flags);
  ssize_t (*fgetxattr)(int fd, const char* name, void* value, std::size_t size);
  int (*fremovexattr)(int fd, const char* name);
  int (*linkat)(int fromFolder, const char* from, int toFolder, const char* to, int flags);
  int (*fchown)(int fd, uid_t owner, gid_t group);
  // The calls of a file that replaces another whole (file_replacement.h,
  // file_identity.h), so that a failure at each step can be put in.
  int (*mkostemp)(char* pattern, int flags);
  int (*fchmod)(int fd, mode_t permissions);
  int (*rename)(const char* from, const char* to);
  int (*fstat)(int fd, struct stat* into);
  int (*stat)(const char* name, struct stat* into);
  char* (*realpath)(const char* name, char* resolved);
};

// The calls of the real system.
const FileSystemCalls& SystemFileCalls();
// The calls in use: the system's, or a test's double.
const FileSystemCalls& CurrentFileCalls();
// Puts `calls` in place of the current ones (nullptr: the system's again).
void UseFileSystemCalls(const FileSystemCalls* calls);
