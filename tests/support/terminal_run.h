// SPDX-License-Identifier: MIT
// The built program on a pseudo-terminal of its own, held mid-pass where a
// test needs it: a source that is a named pipe fed line by line, a look at
// the system call the program waits in, and the terminal's modes before and
// after the run.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <string>
#include <string_view>

#include "support/scratch_folder.h"
#include "support/vterm_screen.h"

// The first `count` lines of the bundled sample, with their line ends.
std::string SampleLines(int count);
// Line `n` (from 1) of the sample, with its line end.
std::string SampleLine(int n);
// The bytes with ESC spelled out, for messages.
std::string Printable(std::string_view bytes);

// BASEBALL.TXT as a named pipe that the test writes line by line. Held open
// for reading and writing, so neither side's open waits for the other; closing
// it is the end of the source.
class SlowSource {
 public:
  explicit SlowSource(const ScratchFolder& folder);
  ~SlowSource() { End(); }
  SlowSource(const SlowSource&) = delete;
  SlowSource& operator=(const SlowSource&) = delete;

  // For the second pass, once the first has closed its reader.
  void Open();
  void Feed(std::string_view bytes);
  void End();
  // Bytes fed that the program has not read yet.
  int Unread() const;

 private:
  std::string path_;
  int fd_ = -1;
};

// The system call that a thread of the program is in, as /proc shows it:
// its number and first argument; number -1 while the thread runs.
struct SystemCall {
  long number = -1;
  long firstArgument = -1;
};

SystemCall MainThreadCall(pid_t pid);
// The file that descriptor `fd` of the process stands for.
std::string OpenFileName(pid_t pid, long fd);

// Pumps the terminal until `held` is true of the system call the program's
// main thread is in. The screen cannot tell this: frames are drawn at most
// every few milliseconds, so the last change may wait for the next frame.
template <typename Held>
bool WaitUntilMainThread(VtermScreen& term, Held held) {
  using namespace std::chrono_literals;
  auto deadline = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < deadline) {
    if (held(MainThreadCall(term.Pid()))) {
      term.Pump();  // what it wrote before it blocked
      return true;
    }
    if (!term.Pump(5ms)) return false;
  }
  return false;
}

// Until the program waits for the source with everything fed so far taken:
// its main thread sleeps in poll, as it does while a pipe has nothing for it
// (and while no one has opened the pipe for writing yet).
bool WaitUntilHeld(VtermScreen& term, const SlowSource& source);
// Ends the count pass's source, waits until the compile pass has opened it
// anew and waits for a writer, and becomes that writer.
bool HandOverToTheCompilePass(VtermScreen& term, SlowSource& source);
// Until the program sleeps in its key wait. Keys typed before that, during the
// prompt's short pause, are discarded by design.
bool WaitUntilWaitingForAKey(VtermScreen& term);

bool SameModes(const termios& a, const termios& b);
std::string DescribeModes(const termios& m);
// Whether a waitpid status is an exit with `code`.
bool Exited(int status, int code);

// One run of the program on its own terminal, in its own folder.
struct TerminalRun {
  ScratchFolder folder;
  VtermScreen term;
  termios userModes{};

  // Runs the program from a shell that first gives the terminal modes of its
  // own, unlike the pseudo-terminal's defaults, so that putting back "some
  // usual modes" would not pass for putting back the user's.
  void Start(const std::string& termName = "xterm");
  void ExpectUserModesBack();
  void ExpectRawInput();
  // True while the program runs: its end closes the terminal.
  bool StillRunning();
  bool WaitForCount(int count);
};
