// SPDX-License-Identifier: MIT
#include "tovdump/io/write_bytes.h"

#include <cerrno>
#include <cstring>

#include "platform/system/file_system.h"

std::string WriteEveryByte(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    FileResult put = WriteFileBlock(fd, bytes.data(), bytes.size());
    if (put.Failed()) return std::strerror(put.error);
    if (put.value == 0) return std::strerror(ENOSPC);
    bytes.remove_prefix(static_cast<std::size_t>(put.value));
  }
  return {};
}
