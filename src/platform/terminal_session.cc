#include "platform/terminal_session.h"

void StartTerminalSession() {}
void EndTerminalSession() {}
