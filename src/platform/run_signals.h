// The signals of a run: the break request does nothing, and however the
// process is ended, stopped or faults, the terminal is put back first.
//
// - SIGINT is ignored for the run (Ctrl+C is a key, never a break).
// - SIGTERM, SIGHUP and SIGQUIT put the terminal back, then end the process
//   as the signal would have (one the process ignored stays ignored).
// - SIGSEGV, SIGABRT, SIGBUS, SIGFPE and SIGILL put the terminal back, then
//   the process dies of the signal; they run on a stack of their own, so that
//   a stack overflow is handled too.
// - SIGTSTP puts the terminal back and stops; SIGCONT sets up the run's
//   terminal again and asks for the whole screen to be drawn again.
// - SIGWINCH asks for the whole screen to be drawn again.
//
// The handlers make only async-signal-safe calls: tcsetattr, write of bytes
// prepared in advance, raise, sigaction, sigprocmask, and atomics.
#pragma once

// Installs the run's handlers, noting the actions they replace.
void InstallRunSignals();
// Puts every replaced action back; harmless when nothing was installed.
void RemoveRunSignals();
