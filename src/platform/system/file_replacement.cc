// SPDX-License-Identifier: MIT
#include "platform/system/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Carries out the steps of replacing a file whole, mostly through the table from CurrentFileCalls,
// and packs each outcome into a FileResult. errno is cleared before a call made here, so a
// negative value with errno still 0 becomes EIO and Failed() holds.
FileResult Answer(int value) {
  if (value < 0) return FileResult{value, errno != 0 ? errno : EIO};
  return FileResult{value, 0};
}

}  // namespace

FileResult CreateUniqueFile(std::string& name) {
  int fd;
  do {
    errno = 0;
    fd = CurrentFileCalls().mkostemp(name.data(), O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return Answer(fd);
}

FileResult CreateUnnamedFile(const char* folder) {
  return CreateUnnamedFileIn(folder);
}

mode_t NewFilePermissions() {
  // umask can only be read by setting it; it is put back at once.
  mode_t mask = ::umask(0);
  ::umask(mask);
  // With a umask of 022 this gives 0644.
  return 0666 & ~mask;
}

FileResult SetFilePermissions(int fd, mode_t permissions) {
  errno = 0;
  return Answer(CurrentFileCalls().fchmod(fd, permissions));
}

FileResult SyncFolder(const char* folder) {
  FileResult opened = OpenFolder(folder);
  if (opened.Failed()) return opened;
  OpenFile open(static_cast<int>(opened.value));
  // A failed sync is reported ahead of a failed close, but the folder is closed in both cases.
  FileResult synced = SyncFolderEntries(open.Descriptor());
  FileResult closed = open.Close();
  return synced.Failed() ? synced : closed;
}

FileResult ReplaceFile(const char* from, const char* to) {
  errno = 0;
  return Answer(CurrentFileCalls().rename(from, to));
}

FileResult ResolvePath(const char* name, std::string& resolved) {
  errno = 0;
  // Given nullptr, realpath allocates the answer with malloc, so free must release it; `resolved`
  // changes only on success.
  std::unique_ptr<char, decltype(&std::free)> path(CurrentFileCalls().realpath(name, nullptr),
                                                   &std::free);
  if (!path) return Answer(-1);
  resolved = path.get();
  return {};
}
