// SPDX-License-Identifier: MIT
#include "platform/terminal/display_terminal.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system/write_all.h"

int OpenDisplayTerminal() {
  int fd;
  do fd = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  while (fd < 0 && errno == EINTR);
  return fd;
}

void CloseDisplayTerminal(int fd) {
  if (fd >= 0) ::close(fd);  // never retried: the descriptor is gone either way
}

void WriteDisplayBytes(int fd, std::string_view bytes) {
  // A failure is ignored: the terminal is where it would be reported.
  WriteAllBytes(fd, bytes, WhenFull::Wait);
}

bool DisplayTerminalSize(int fd, int& rows, int& columns) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return false;
  rows = size.ws_row;
  columns = size.ws_col;
  return true;
}
