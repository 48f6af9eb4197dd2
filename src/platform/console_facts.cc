#include "platform/console_facts.h"

#include <termios.h>
#include <unistd.h>

bool StandardInputIsConsole = false;
bool StandardOutputIsConsole = false;

namespace {

// tcgetsid answers only for the caller's own controlling terminal (ENOTTY for
// any other terminal, and when there is none), which is the test wanted here;
// isatty alone would also take a stream sent to some other terminal.
bool IsControllingTerminal(int fd) {
  return ::isatty(fd) == 1 && ::tcgetsid(fd) != -1;
}

}  // namespace

void TakeConsoleFacts() {
  StandardInputIsConsole = IsControllingTerminal(STDIN_FILENO);
  StandardOutputIsConsole = IsControllingTerminal(STDOUT_FILENO);
}
