// SPDX-License-Identifier: MIT
#include "platform/terminal/keyboard_terminal.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

// Namespace scope because the signal handlers that stop, continue or end the
// run put these modes back and take them up again.
std::atomic<int> gTerminalFd{-1};
termios gUserModes{};  // as found at the start; put back at the end
termios gRunModes{};   // raw input, prepared once so a signal handler only sets it
// Cleared before the user's modes go back, so that a continue signal arriving
// during the end cannot switch raw input on again.
std::atomic<bool> gRunModesWanted{false};
// Started or continued in the background: the terminal is the shell's until the run is
// brought to the foreground, which no signal announces.
std::atomic<bool> gAwaitingForeground{false};

// While the run is in the background the terminal's modes are the foreground
// job's business; setting them would also stop the process (SIGTTOU).
bool InForeground(int fd) {
  return ::tcgetpgrp(fd) == ::getpgrp();
}

int SetModes(int fd, const termios& modes) {
  int result;
  do {
    result = ::tcsetattr(fd, TCSANOW, &modes);
  } while (result != 0 && errno == EINTR);
  return result;
}

}  // namespace

termios RawInputModes(const termios& modes) {
  termios raw = modes;
  // Keys are read as they are typed, nothing typed is shown, and Ctrl+V and
  // Ctrl+O are keys rather than editing commands.
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL | IEXTEN);
  // Ctrl+C, Ctrl+\ and Ctrl+Z reach the run as keys, never as signals.
  raw.c_lflag &= ~static_cast<tcflag_t>(ISIG);
  // Enter stays 13, Ctrl+S and Ctrl+Q are keys rather than flow control, a
  // break on the line is no interrupt, and bytes keep all eight bits.
  raw.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | BRKINT | ISTRIP | PARMRK);
  // Each read returns as soon as one byte is there.
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

int OpenKeyboardTerminal() {
  if (gTerminalFd.load() >= 0) return gTerminalFd.load();
  // The controlling terminal, whatever standard input is; a process without
  // one (setsid, CI) has no keyboard, and O_NOCTTY keeps it so.
  // O_NONBLOCK: this open file is the watch's own, and a read that finds the
  // keys already taken (by the shell, in the background) must not wait.
  int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  if (::tcgetattr(fd, &gUserModes) != 0) {
    ::close(fd);
    return -1;
  }
  gRunModes = RawInputModes(gUserModes);
  // Started in the background (`tovcomp &`, or under a program that makes a
  // process group of its own): the modes are the foreground job's, and raw
  // input waits until the keyboard watch sees the run in the foreground.
  bool foreground = InForeground(fd);
  // TCSANOW: keys typed before the run stay waiting, as they would in the
  // PC's keyboard buffer.
  if (foreground && SetModes(fd, gRunModes) != 0) {
    ::close(fd);
    return -1;
  }
  gTerminalFd.store(fd);
  gRunModesWanted.store(true);
  gAwaitingForeground.store(!foreground);
  return fd;
}

void CloseKeyboardTerminal() {
  int fd = gTerminalFd.load();
  if (fd < 0) return;
  gRunModesWanted.store(false);
  gAwaitingForeground.store(false);
  if (InForeground(fd)) SetModes(fd, gUserModes);
  gTerminalFd.store(-1);
  ::close(fd);  // not retried: the descriptor is gone either way
}

void RestoreUserTerminalModes() {
  int saved = errno;
  int fd = gTerminalFd.load();
  if (fd >= 0 && InForeground(fd)) ::tcsetattr(fd, TCSANOW, &gUserModes);
  errno = saved;
}

bool ReapplyRunTerminalModes() {
  int saved = errno;
  int fd = gTerminalFd.load();
  bool applied = false;
  if (fd >= 0 && gRunModesWanted.load()) {
    applied = InForeground(fd);
    gAwaitingForeground.store(!applied);
    if (applied) ::tcsetattr(fd, TCSANOW, &gRunModes);
  }
  errno = saved;
  return applied;
}

bool TerminalAwaitsForeground() {
  return gAwaitingForeground.load();
}

bool KeyboardTerminalInBackground() {
  int fd = gTerminalFd.load();
  return fd >= 0 && !InForeground(fd);
}
