// SPDX-License-Identifier: MIT
#include "platform/system/write_all.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

int WriteAllBytes(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready{fd, POLLOUT, 0};
      if (::poll(&ready, 1, -1) < 0 && errno != EINTR) return errno;
      continue;
    }
    if (put < 0) return errno;
    if (put == 0) return ENOSPC;  // nothing taken, nothing said: the medium is full
    bytes.remove_prefix(static_cast<std::size_t>(put));
  }
  return 0;
}
