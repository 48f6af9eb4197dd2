// SPDX-License-Identifier: MIT
#include "platform/terminal/run_signals.h"

#include <signal.h>

#include <cerrno>
#include <cstddef>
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

// Every signal the run handles but the real-time ones (RealTimeRole): all
// whose default action ends the process, but SIGKILL; the stops but SIGSTOP;
// the continue and the window change.
constexpr RunSignal RunSignalTable[] = {
    {SIGINT, SignalRole::Ignored},  // the break request does nothing during the run
    // Sent by someone to end the process.
    {SIGTERM, SignalRole::Ending},
    {SIGHUP, SignalRole::Ending},
    {SIGQUIT, SignalRole::Ending},
    {SIGUSR1, SignalRole::Ending},
    {SIGUSR2, SignalRole::Ending},
    {SIGPWR, SignalRole::Ending},
    {SIGSTKFLT, SignalRole::Ending},
    // The timers and limits of the process (timeout -s ALRM, ulimit -t).
    {SIGALRM, SignalRole::Ending},
    {SIGVTALRM, SignalRole::Ending},
    {SIGPROF, SignalRole::Ending},
    {SIGXCPU, SignalRole::Ending},
    // Ignored for a while of the run (a write fails instead), and ending outside it.
    {SIGPIPE, SignalRole::Ending},
    {SIGXFSZ, SignalRole::Ending},
    // The keyboard watch's own signal while it runs; before and after, an ending.
    {SIGIO, SignalRole::Ending},
    // Raised by a fault of the process itself.
    {SIGSEGV, SignalRole::Fault},
    {SIGABRT, SignalRole::Fault},
    {SIGBUS, SignalRole::Fault},
    {SIGFPE, SignalRole::Fault},
    {SIGILL, SignalRole::Fault},
    {SIGTRAP, SignalRole::Fault},
    {SIGSYS, SignalRole::Fault},
    // A stop asked for, and the terminal's own (a read or a change of its
    // modes from the background).
    {SIGTSTP, SignalRole::Stop},
    {SIGTTIN, SignalRole::Stop},
    {SIGTTOU, SignalRole::Stop},
    {SIGCONT, SignalRole::Continue},
    {SIGWINCH, SignalRole::WindowChange},
};

// SIGRTMIN to SIGRTMAX (known only when the program runs: the C library keeps
// the lowest for itself) end the process by default, as any other.
constexpr SignalRole RealTimeRole = SignalRole::Ending;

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
// job control), or that the run ignores before its terminal is set up
// (SIGXFSZ), stays ignored: it would not have ended or stopped the program.
bool KeepsItsIgnoring(SignalRole role) {
  return role == SignalRole::Ending || role == SignalRole::Stop;
}

// Installs the role's action for `number` in one call that gives back the one
// it replaces; an ignored one that the role keeps is put straight back. The
// caller holds every signal off meanwhile, so that one the process ignores
// cannot reach the handler in between: it waits, and setting it back to
// ignored discards it. False when the action is as it was, with nothing to
// put back at the end (an ignored one ignored again, too).
bool ReplaceAction(int number, SignalRole role, struct sigaction& previous) {
  struct sigaction action = ActionFor(role);
  if (::sigaction(number, &action, &previous) != 0) return false;
  if (previous.sa_handler != SIG_IGN) return true;
  if (action.sa_handler == SIG_IGN) return false;
  if (!KeepsItsIgnoring(role)) return true;
  ::sigaction(number, &previous, nullptr);
  return false;
}

// Every signal held off while it lives; its end lets them through again, with
// the handlers in place by then.
class SignalsHeldOff {
 public:
  SignalsHeldOff() {
    sigset_t all;
    sigfillset(&all);
    held_ = ::sigprocmask(SIG_BLOCK, &all, &previous_) == 0;
  }
  ~SignalsHeldOff() {
    if (held_) ::sigprocmask(SIG_SETMASK, &previous_, nullptr);
  }
  SignalsHeldOff(const SignalsHeldOff&) = delete;
  SignalsHeldOff& operator=(const SignalsHeldOff&) = delete;

 private:
  sigset_t previous_{};
  bool held_ = false;
};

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
  SignalsHeldOff held;
  for (const RunSignal& signal : RunSignalTable) {
    replaced_[signal.number] =
        ReplaceAction(signal.number, signal.role, previousActions_[signal.number]);
  }
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) {
    replaced_[number] = ReplaceAction(number, RealTimeRole, previousActions_[number]);
  }
}

RunSignals::~RunSignals() {
  for (int number = 1; number < NSIG; ++number) {
    if (replaced_[number]) ::sigaction(number, &previousActions_[number], nullptr);
  }
  if (faultStackInstalled_) ::sigaltstack(&previousFaultStack_, nullptr);
}
