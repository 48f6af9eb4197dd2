// SPDX-License-Identifier: MIT
// The run's signal handlers in this process: what they replace while they
// live, what they leave as it was (a signal the process was started with
// ignored), and that their end gives every action and the signal mask back.
#include "platform/terminal/run_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <vector>

namespace {

void SomeoneElsesHandler(int) {}

struct SignalState {
  std::vector<struct sigaction> actions = std::vector<struct sigaction>(NSIG);
  sigset_t mask{};
};

SignalState TakeSignalState() {
  SignalState state;
  for (int number = 1; number < NSIG; ++number) {
    ::sigaction(number, nullptr, &state.actions[number]);
  }
  ::sigprocmask(SIG_SETMASK, nullptr, &state.mask);
  return state;
}

// The C library adds the kernel's SA_RESTORER to every action it sets: an
// action never set since the process began has it not, the same put back has.
constexpr int RestorerFlag = 0x04000000;

void ExpectSameAction(int number, const struct sigaction& before, const struct sigaction& now) {
  SCOPED_TRACE(number);
  EXPECT_EQ(now.sa_handler, before.sa_handler);
  EXPECT_EQ(now.sa_flags & ~RestorerFlag, before.sa_flags & ~RestorerFlag);
  for (int masked = 1; masked < NSIG; ++masked) {
    EXPECT_EQ(sigismember(&now.sa_mask, masked), sigismember(&before.sa_mask, masked));
  }
}

void SetHandler(int number, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  ::sigaction(number, &action, nullptr);
}

// The actions this test found, put back whatever it checks.
class SignalStateKept {
 public:
  SignalStateKept() : kept_(TakeSignalState()) {}
  ~SignalStateKept() {
    for (int number = 1; number < NSIG; ++number)
      ::sigaction(number, &kept_.actions[number], nullptr);
    ::sigprocmask(SIG_SETMASK, &kept_.mask, nullptr);
  }
  SignalStateKept(const SignalStateKept&) = delete;
  SignalStateKept& operator=(const SignalStateKept&) = delete;

 private:
  SignalState kept_;
};

TEST(RunSignals, KeepWhatWasIgnoredAndGiveEverythingBack) {
  SignalStateKept kept;
  // As under nohup and a shell without job control, with a handler of
  // someone else's on one signal and a real-time one ignored too.
  SetHandler(SIGHUP, SIG_IGN);
  SetHandler(SIGTSTP, SIG_IGN);
  SetHandler(SIGRTMIN + 1, SIG_IGN);
  SetHandler(SIGINT, SIG_IGN);
  SetHandler(SIGUSR1, SomeoneElsesHandler);
  SetHandler(SIGTERM, SIG_DFL);
  SignalState before = TakeSignalState();
  {
    RunSignals signals;
    SignalState during = TakeSignalState();
    // Started ignored, still ignored: neither an ending nor a stop.
    EXPECT_EQ(during.actions[SIGHUP].sa_handler, SIG_IGN);
    EXPECT_EQ(during.actions[SIGTSTP].sa_handler, SIG_IGN);
    EXPECT_EQ(during.actions[SIGRTMIN + 1].sa_handler, SIG_IGN);
    EXPECT_EQ(during.actions[SIGINT].sa_handler, SIG_IGN);
    // Taken over, whatever they were.
    for (int number : {SIGTERM, SIGUSR1, SIGQUIT, SIGSEGV, SIGCONT, SIGWINCH, SIGRTMAX}) {
      SCOPED_TRACE(number);
      EXPECT_NE(during.actions[number].sa_handler, SIG_DFL);
      EXPECT_NE(during.actions[number].sa_handler, SIG_IGN);
      EXPECT_NE(during.actions[number].sa_handler, SomeoneElsesHandler);
    }
    EXPECT_NE(during.actions[SIGSEGV].sa_flags & SA_ONSTACK, 0);
    // Nothing is left held off once the handlers are in place.
    for (int number = 1; number < NSIG; ++number) {
      SCOPED_TRACE(number);
      EXPECT_EQ(sigismember(&during.mask, number), sigismember(&before.mask, number));
    }
    // An ignored one sent now still does nothing at all.
    ::raise(SIGHUP);
    ::raise(SIGRTMIN + 1);
  }
  SignalState after = TakeSignalState();
  for (int number = 1; number < NSIG; ++number) {
    ExpectSameAction(number, before.actions[number], after.actions[number]);
  }
  sigset_t pending;
  sigpending(&pending);
  EXPECT_FALSE(sigismember(&pending, SIGHUP));
}

}  // namespace
