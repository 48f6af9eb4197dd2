// SPDX-License-Identifier: MIT
#include "platform/terminal/run_signals.h"

#include <signal.h>

#include <cerrno>
#include <cstddef>
#include <iterator>
#include <memory>

#include "platform/system/end_at_signal.h"
#include "platform/system/key_activity.h"
#include "platform/terminal/display_restore.h"
#include "platform/terminal/keyboard_terminal.h"
#include "platform/terminal/keyboard_watch.h"

namespace {

enum class SignalRole { Ignored, Ending, Fault, Stop, Continue, WindowChange };

struct RunSignal {
  int number;
  SignalRole role;
};

constexpr RunSignal RunSignalTable[] = {
    {SIGINT, SignalRole::Ignored},  // the break request does nothing during the run
    {SIGTERM, SignalRole::Ending},        {SIGHUP, SignalRole::Ending},
    {SIGQUIT, SignalRole::Ending},        {SIGSEGV, SignalRole::Fault},
    {SIGABRT, SignalRole::Fault},         {SIGBUS, SignalRole::Fault},
    {SIGFPE, SignalRole::Fault},          {SIGILL, SignalRole::Fault},
    {SIGTSTP, SignalRole::Stop},          {SIGCONT, SignalRole::Continue},
    {SIGWINCH, SignalRole::WindowChange},
};
static_assert(std::size(RunSignalTable) == RunSignalCount);

// The alternate stack's size: enough for the handlers, which only put the
// terminal back and raise the signal again.
constexpr std::size_t FaultStackSize = 64 * 1024;

// In the background the terminal is the shell's: neither its modes nor its
// cursor are the run's to change.
void PutTerminalBack() {
  if (KeyboardTerminalInBackground()) return;
  RestoreUserTerminalModes();
  WriteDisplayRestoreBytes();
}

// In the background nothing is taken: the keyboard watch raises SIGCONT
// again once the run is back in the foreground.
void TakeTerminalAgain() {
  if (!ReapplyRunTerminalModes()) {
    WakeKeyboardWatch();
    return;
  }
  WriteDisplayResumeBytes();
  RequestFullRedraw();
  SignalKeyActivity();
}

// Installed with SA_RESETHAND and SA_NODEFER: once the terminal is back and
// the database's unfinished mark says how the run left it, the signal
// raised again takes its default action at once.
void OnEndingSignal(int number) {
  PutTerminalBack();
  RecordEndAtSignal();
  ::raise(number);
}

void OnStopSignal(int number) {
  int saved = errno;
  PutTerminalBack();
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction mine {};
  ::sigaction(number, &stop, &mine);
  sigset_t unblock, previous;
  sigemptyset(&unblock);
  sigaddset(&unblock, number);
  ::sigprocmask(SIG_UNBLOCK, &unblock, &previous);
  ::raise(number);  // the process stops here until it is continued
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
  ::sigaction(number, &mine, nullptr);
  // A process group without a shell to continue it is not stopped at all, and
  // then no continue signal comes: take the terminal back here either way.
  TakeTerminalAgain();
  errno = saved;
}

void OnContinueSignal(int) {
  int saved = errno;
  TakeTerminalAgain();
  errno = saved;
}

void OnWindowChange(int) {
  int saved = errno;
  RequestFullRedraw();
  SignalKeyActivity();
  errno = saved;
}

struct sigaction ActionFor(SignalRole role) {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  switch (role) {
    case SignalRole::Ignored:
      action.sa_handler = SIG_IGN;
      break;
    case SignalRole::Ending:
      action.sa_handler = OnEndingSignal;
      action.sa_flags = SA_RESETHAND | SA_NODEFER;
      break;
    case SignalRole::Fault:
      action.sa_handler = OnEndingSignal;
      action.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
      break;
    case SignalRole::Stop:
      action.sa_handler = OnStopSignal;
      action.sa_flags = SA_RESTART;
      break;
    case SignalRole::Continue:
      action.sa_handler = OnContinueSignal;
      action.sa_flags = SA_RESTART;  // the run's reads and writes go on undisturbed
      break;
    case SignalRole::WindowChange:
      action.sa_handler = OnWindowChange;
      action.sa_flags = SA_RESTART;
      break;
  }
  return action;
}

// A signal that the process was started with ignored (nohup, a shell without
// job control) stays ignored: it would not have ended or stopped the program.
bool KeepsItsIgnoring(SignalRole role) {
  return role == SignalRole::Ending || role == SignalRole::Stop;
}

}  // namespace

RunSignals::RunSignals() {
  // A stack for the fault handlers, which may run because the run's own stack
  // has overflowed. Left unwritten: zeroing it would touch its sixteen pages
  // in every run, and only a fault handler ever uses them.
  faultStack_ = std::make_unique_for_overwrite<char[]>(FaultStackSize);
  stack_t stack{};
  stack.ss_sp = faultStack_.get();
  stack.ss_size = FaultStackSize;
  faultStackInstalled_ = ::sigaltstack(&stack, &previousFaultStack_) == 0;
  for (std::size_t i = 0; i < RunSignalCount; ++i) {
    struct sigaction current {};
    if (::sigaction(RunSignalTable[i].number, nullptr, &current) != 0) continue;
    if (current.sa_handler == SIG_IGN && KeepsItsIgnoring(RunSignalTable[i].role)) continue;
    struct sigaction action = ActionFor(RunSignalTable[i].role);
    replaced_[i] = ::sigaction(RunSignalTable[i].number, &action, &previousActions_[i]) == 0;
  }
}

RunSignals::~RunSignals() {
  for (std::size_t i = 0; i < RunSignalCount; ++i) {
    if (replaced_[i]) ::sigaction(RunSignalTable[i].number, &previousActions_[i], nullptr);
  }
  if (faultStackInstalled_) ::sigaltstack(&previousFaultStack_, nullptr);
}
