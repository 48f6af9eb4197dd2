#include "platform/terminal_session.h"

#include "platform/key_queue.h"
#include "platform/keyboard_terminal.h"
#include "platform/keyboard_watch.h"
#include "platform/run_signals.h"

void StartTerminalSession() {
  StartKeyActivity();
  // Handlers first: from the moment the modes change, any way out of the
  // process puts them back.
  InstallRunSignals();
  // Without a terminal (a pipe, a job without one) there is nothing to watch
  // and no mode to change; the run goes on all the same.
  int terminal = OpenKeyboardTerminal();
  if (terminal >= 0 && !StartKeyboardWatch(terminal)) CloseKeyboardTerminal();
}

void EndTerminalSession() {
  StopKeyboardWatch();
  CloseKeyboardTerminal();
  RemoveRunSignals();
  StopKeyActivity();
}
