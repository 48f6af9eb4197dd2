// SPDX-License-Identifier: MIT
#include "platform/system/write_all.h"

#include <poll.h>

#include <cerrno>

#include "platform/system/file_system.h"

// Each pass offers what is left and drops what was taken: 10 bytes with 4 taken leave 6. Empty
// input answers 0 without a write.
int WriteAllBytes(int fd, std::string_view bytes, WhenFull whenFull) {
  while (!bytes.empty()) {
    FileResult put = WriteFileBlock(fd, bytes.data(), bytes.size());
    bool full = put.error == EAGAIN || put.error == EWOULDBLOCK;
    if (full && whenFull == WhenFull::Wait) {
      pollfd ready{fd, POLLOUT, 0};
      if (::poll(&ready, 1, -1) < 0 && errno != EINTR) return errno;
      continue;
    }
    if (put.Failed()) return put.error;
    // Without this, a write that takes nothing would repeat forever.
    if (put.value == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(put.value));
  }
  return 0;
}
