// SPDX-License-Identifier: MIT
#include "platform/system/file_identity.h"

#include <sys/stat.h>

#include <cerrno>

namespace {

// Turns what the stat family reports into a FileIdentity: the three lookups differ in the call
// that fills the struct stat and share one translation. On failure each returns value -1 with the
// errno and leaves the caller's identity as it was, because the assignment comes after the check.
// fstat and stat go through CurrentFileCalls, so a replaced table reaches them; lstat is called
// directly.
FileIdentity IdentityOf(const struct stat& st) {
  FileIdentity identity;
  if (S_ISREG(st.st_mode)) {
    identity.kind = FileKind::Ordinary;
  } else if (S_ISDIR(st.st_mode)) {
    identity.kind = FileKind::Directory;
  } else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) {
    identity.kind = FileKind::Device;
  } else if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) {
    identity.kind = FileKind::Pipe;
  }
  identity.device = st.st_dev;
  identity.inode = st.st_ino;
  // Drops the file type bits but keeps set-user-ID, set-group-ID and sticky: 0100644 becomes 0644.
  identity.permissions = st.st_mode & 07777;
  identity.owner = st.st_uid;
  identity.group = st.st_gid;
  identity.length = st.st_size;
  identity.modified = st.st_mtim;
  return identity;
}

}  // namespace

FileResult IdentifyOpenFile(int fd, FileIdentity& identity) {
  struct stat st {};
  if (CurrentFileCalls().fstat(fd, &st) != 0) return FileResult{-1, errno};
  identity = IdentityOf(st);
  return {};
}

FileResult IdentifyPath(const char* name, FileIdentity& identity) {
  struct stat st {};
  if (CurrentFileCalls().stat(name, &st) != 0) return FileResult{-1, errno};
  identity = IdentityOf(st);
  return {};
}

FileResult IdentifyName(const char* name, FileIdentity& identity) {
  struct stat st {};
  if (::lstat(name, &st) != 0) return FileResult{-1, errno};
  identity = IdentityOf(st);
  return {};
}
