// SPDX-License-Identifier: MIT
#include "platform/system/terminal_device.h"

#include <unistd.h>

// isatty gives 0 for a bad descriptor too, hence false.
bool IsTerminalDevice(int fd) {
  return ::isatty(fd) == 1;
}
