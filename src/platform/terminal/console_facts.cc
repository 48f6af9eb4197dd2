// SPDX-License-Identifier: MIT
#include "platform/terminal/console_facts.h"

#include <termios.h>
#include <unistd.h>

namespace {

// tcgetsid answers only for the caller's own controlling terminal (ENOTTY for
// any other terminal, and when there is none), which is the test wanted here;
// isatty alone would also take a stream sent to some other terminal.
bool IsControllingTerminal(int fd) {
  return ::isatty(fd) == 1 && ::tcgetsid(fd) != -1;
}

}  // namespace

ConsoleFacts TakeConsoleFacts() {
  return ConsoleFacts{IsControllingTerminal(STDIN_FILENO), IsControllingTerminal(STDOUT_FILENO)};
}
