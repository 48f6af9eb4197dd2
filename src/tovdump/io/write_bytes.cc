// SPDX-License-Identifier: MIT
#include "tovdump/io/write_bytes.h"

#include <cstring>

#include "platform/system/write_all.h"

// Turns the error number of WriteAllBytes, where 0 is success, into a Failure.
Failure WriteEveryByte(int fd, std::string_view bytes) {
  int error = WriteAllBytes(fd, bytes, WhenFull::Fail);
  if (error != 0) return std::strerror(error);
  return {};
}
