// SPDX-License-Identifier: MIT
#include "platform/terminal/terminal_session.h"

#include "platform/system/key_activity.h"
#include "platform/terminal/keyboard_terminal.h"
#include "platform/terminal/keyboard_watch.h"

TerminalSession::KeyActivity::KeyActivity() {
  StartKeyActivity();
}
TerminalSession::KeyActivity::~KeyActivity() {
  StopKeyActivity();
}

TerminalSession::TerminalSession() {
  // Without a terminal (a pipe, a job without one) there is nothing to watch
  // and no mode to change; the run goes on all the same.
  int terminal = OpenKeyboardTerminal();
  if (terminal >= 0 && !StartKeyboardWatch(terminal)) CloseKeyboardTerminal();
}

TerminalSession::~TerminalSession() {
  StopKeyboardWatch();
  CloseKeyboardTerminal();
}
