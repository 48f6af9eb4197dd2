#include "platform/console_facts.h"

#include <unistd.h>

bool StandardInputIsConsole = false;
bool StandardOutputIsConsole = false;

void TakeConsoleFacts() {
  StandardInputIsConsole = ::isatty(0) == 1;
  StandardOutputIsConsole = ::isatty(1) == 1;
}
