// SPDX-License-Identifier: MIT
// The floor of a run: only the system calls that the file contract fixes, and
// nothing else. It opens the source twice and reads it to its end each time in
// 15000-byte blocks into one buffer, then writes RECORDS records of 327 bytes,
// one write each, into DATABASE. With --sync it also marks the database
// unfinished before its first record and makes it and its folder durable as a
// run that ends well does: the records synced, the mark taken off and that
// synced, then the folder synced. No line is
// looked at and nothing is shown, so a run of tovcomp can come near this time
// but never below it.
//
//   floor_run [--sync] SOURCE DATABASE RECORDS
#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int BlockSize = 15000;   // the source's read block
constexpr int RecordLength = 327;  // one record, one write
constexpr char Mark[] = "user.tovcomp.unfinished";

bool ReadToEnd(const char* name, char* buffer) {
  int fd = ::open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ssize_t got;
  while ((got = ::read(fd, buffer, BlockSize)) > 0) {
  }
  ::close(fd);
  return got == 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool sync = argc > 1 && std::strcmp(argv[1], "--sync") == 0;
  if (sync) {
    --argc;
    ++argv;
  }
  if (argc != 4) {
    std::fprintf(stderr, "usage: floor_run [--sync] SOURCE DATABASE RECORDS\n");
    return 2;
  }
  static char buffer[BlockSize];
  if (!ReadToEnd(argv[1], buffer) || !ReadToEnd(argv[1], buffer)) {
    std::perror(argv[1]);
    return 1;
  }
  long records = std::atol(argv[3]);
  int fd = ::open(argv[2], O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) {
    std::perror(argv[2]);
    return 1;
  }
  // A file system without extended attributes takes no mark, as in a run.
  bool marked = sync && ::fsetxattr(fd, Mark, "", 0, 0) == 0;
  for (long n = 0; n < records; ++n) {
    if (::write(fd, buffer, RecordLength) != RecordLength) {
      std::perror(argv[2]);
      return 1;
    }
  }
  if (sync && ::fsync(fd) != 0) return 1;
  if (marked && (::fremovexattr(fd, Mark) != 0 || ::fsync(fd) != 0)) return 1;
  if (::close(fd) != 0) return 1;
  if (!sync) return 0;
  int folder = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return folder >= 0 && ::fsync(folder) == 0 && ::close(folder) == 0 ? 0 : 1;
}
