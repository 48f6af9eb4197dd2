// SPDX-License-Identifier: MIT
// The removal at an ending signal, in a child process that the signal ends:
// the watched file goes and the process ends by that very signal; a file no
// longer watched stays; a signal the process was started to ignore stays
// ignored; and once the owner is gone, the previous action is back.
#include "platform/system/removal_on_signal.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "support/scratch_folder.h"

namespace {

enum class Then { Watched, Forgotten, Ignored, OwnerGone };

// In a child: makes FILE, arranges as `then` says, raises `signal`. Exit
// status 0 means the process lived on after the signal.
int RaiseInChild(const ScratchFolder& folder, int signal, Then then) {
  pid_t child = ::fork();
  if (child == 0) {
    folder.Write("FILE", "unfinished");
    ::signal(signal, then == Then::Ignored ? SIG_IGN : SIG_DFL);
    {
      RemovalOnSignal removal;
      removal.Watch(folder.PathOf("FILE"));
      if (then == Then::Forgotten) removal.Forget();
      if (then != Then::OwnerGone) ::raise(signal);
    }
    ::raise(signal);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

TEST(RemovalOnSignal, TheWatchedFileGoesAndTheSignalEndsTheProcess) {
  struct Case {
    int signal;
    Then then;
    int status;
    bool fileStays;
  };
  const Case cases[] = {
      {SIGINT, Then::Watched, 128 + SIGINT, false},
      {SIGTERM, Then::Watched, 128 + SIGTERM, false},
      {SIGHUP, Then::Watched, 128 + SIGHUP, false},
      {SIGPIPE, Then::Watched, 128 + SIGPIPE, false},
      // Renamed into place: nothing to remove, the signal still ends it.
      {SIGTERM, Then::Forgotten, 128 + SIGTERM, true},
      // Started under nohup: the hangup changes nothing.
      {SIGHUP, Then::Ignored, 0, true},
      // After the owner, the default action again: no removal.
      {SIGINT, Then::OwnerGone, 128 + SIGINT, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(::strsignal(c.signal)) + " " +
                 std::to_string(static_cast<int>(c.then)));
    ScratchFolder folder;
    EXPECT_EQ(RaiseInChild(folder, c.signal, c.then), c.status);
    EXPECT_EQ(folder.Exists("FILE"), c.fileStays);
  }
}

}  // namespace
