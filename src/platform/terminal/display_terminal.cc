// SPDX-License-Identifier: MIT
#include "platform/terminal/display_terminal.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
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

bool DisplayTerminalInForeground(int fd) {
  return ::tcgetpgrp(fd) == ::getpgrp();
}

bool WriteDisplayFrame(int fd, std::string_view bytes) {
  sigset_t held;
  sigemptyset(&held);
  for (int number : {SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT}) sigaddset(&held, number);
  sigset_t previous;
  ::pthread_sigmask(SIG_BLOCK, &held, &previous);
  // Checked with the stops held: the run cannot leave the foreground before
  // the frame is out (only SIGSTOP, which nothing can hold, still can).
  bool inForeground = DisplayTerminalInForeground(fd);
  // A failure is ignored: the terminal is where it would be reported.
  if (inForeground) WriteAllBytes(fd, bytes, WhenFull::Wait);
  ::pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return inForeground;
}

bool DisplayTerminalSize(int fd, int& rows, int& columns) {
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return false;
  rows = size.ws_row;
  columns = size.ws_col;
  return true;
}
