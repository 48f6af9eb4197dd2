// SPDX-License-Identifier: MIT
#include "support/terminal_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

using namespace std::chrono_literals;

// These helpers hold the program at a known point by feeding it through a pipe and watching, in
// /proc, which system call its main thread sleeps in. Feed supplies bytes, the wait functions
// combine MainThreadCall with pumping the screen, and HandOverToTheCompilePass closes and reopens
// the pipe between the passes. TerminalRun::Start comes before the mode checks, since it records
// the modes that ExpectUserModesBack compares with.
std::string SampleLines(int count) {
  std::ifstream in(std::string(TOVCOMP_SAMPLES) + "/BASEBALL.TXT", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t end = 0;
  // Each search starts after the previous line end: in "ab\r\ncd\r\n" the first match at 2 moves
  // the end to 4, the second at 6 moves it to 8. The sample has to hold at least `count` lines.
  for (int i = 0; i < count; ++i) end = all.find("\r\n", end) + 2;
  return all.substr(0, end);
}

// Line `n` (from 1) of the sample, with its line end.
std::string SampleLine(int n) {
  return SampleLines(n).substr(SampleLines(n - 1).size());
}

std::string Printable(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes)
    out += c == 0x1B ? std::string("ESC") : std::string(1, static_cast<char>(c));
  return out;
}

SlowSource::SlowSource(const ScratchFolder& folder) : path_(folder.PathOf("BASEBALL.TXT")) {
  EXPECT_EQ(::mkfifo(path_.c_str(), 0644), 0) << std::strerror(errno);
  Open();
}

// The old descriptor is overwritten, so End has to run before a second Open.
void SlowSource::Open() {
  // Non-blocking, so that a feed the program does not take cannot hang the test.
  fd_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK);
}

void SlowSource::Feed(std::string_view bytes) {
  ASSERT_GE(fd_, 0);
  auto deadline = std::chrono::steady_clock::now() + 10s;
  while (!bytes.empty()) {
    // A long write may be taken only in part, so just the accepted bytes are dropped and the loop
    // offers the rest.
    ssize_t put = ::write(fd_, bytes.data(), bytes.size());
    if (put > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(put));
      continue;
    }
    ASSERT_TRUE(put < 0 && (errno == EAGAIN || errno == EINTR)) << std::strerror(errno);
    ASSERT_LT(std::chrono::steady_clock::now(), deadline)
        << bytes.size() << " bytes of the source not taken by the program";
    // Wakes when the pipe has room, or after 50 ms so that the deadline is checked again.
    pollfd p{fd_, POLLOUT, 0};
    ::poll(&p, 1, 50);
  }
}

void SlowSource::End() {
  if (fd_ >= 0) ::close(fd_);
  // Makes a second End harmless, such as the destructor's after an explicit one.
  fd_ = -1;
}

int SlowSource::Unread() const {
  int count = 0;
  return fd_ >= 0 && ::ioctl(fd_, FIONREAD, &count) == 0 ? count : 0;
}

SystemCall MainThreadCall(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/syscall");
  std::string number, argument;
  in >> number >> argument;
  SystemCall call;
  // A running thread shows no call number, and a process that has gone gives no text; both keep
  // the -1 defaults.
  if (number.empty() || number == "running") return call;
  call.number = std::stol(number);
  if (argument.starts_with("0x")) call.firstArgument = std::stol(argument.substr(2), nullptr, 16);
  return call;
}

std::string OpenFileName(pid_t pid, long fd) {
  char target[512] = {};
  std::string link = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
  // readlink adds no terminator, so the returned length bounds the name.
  ssize_t length = ::readlink(link.c_str(), target, sizeof target - 1);
  return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : "";
}

bool WaitUntilHeld(VtermScreen& term, const SlowSource& source) {
  return WaitUntilMainThread(term, [&](SystemCall now) {
    // Sleeping in poll is not enough: with bytes still in the pipe the thread may be just about to
    // wake. After End, Unread is 0 and the call number alone decides.
    return (now.number == SYS_poll || now.number == SYS_ppoll) && source.Unread() == 0;
  });
}

bool HandOverToTheCompilePass(VtermScreen& term, SlowSource& source) {
  // The order matters: the count pass sees the end of the source only when no writer is left, so
  // the pipe is reopened only after the compile pass has started polling it.
  source.End();
  // The heading is drawn at once, before the source is opened again.
  if (!term.WaitForText(11, "Compiling...") || !WaitUntilHeld(term, source)) return false;
  source.Open();
  return true;
}

bool WaitUntilWaitingForAKey(VtermScreen& term) {
  return WaitUntilMainThread(
      term, [](SystemCall now) { return now.number == SYS_poll || now.number == SYS_ppoll; });
}

bool SameModes(const termios& a, const termios& b) {
  // Compared field by field, because padding inside the structure could differ between equal
  // modes.
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
         cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

std::string DescribeModes(const termios& m) {
  char text[160];
  std::snprintf(text, sizeof text, "iflag %x oflag %x cflag %x lflag %x min %d time %d intr %d",
                m.c_iflag, m.c_oflag, m.c_cflag, m.c_lflag, m.c_cc[VMIN], m.c_cc[VTIME],
                m.c_cc[VINTR]);
  return text;
}

bool Exited(int status, int code) {
  // WaitForExit returns -1 for a program it had to kill, which is not a wait status. An exit with
  // code 3 arrives as 768, so the macros have to unpack it.
  return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == code;
}

void TerminalRun::Start(const std::string& termName) {
  // The read holds the shell until the test has recorded the modes. $0 is the program's path, and
  // exec keeps the process number, so term.Pid() then names the program itself.
  const std::string prelude =
      "stty intr ^T erase ^H -echoe -ixon -icrnl min 3 time 2 && ulimit -c 0 && "
      "printf READY && read line && exec \"$0\"";
  term.Spawn(folder.Path(), VtermScreen::Environment({"TERM=" + termName}), "/bin/sh",
             {"-c", prelude, TOVCOMP_BINARY});
  ASSERT_TRUE(term.WaitForText(1, "READY")) << term.ScreenText();
  userModes = term.TerminalModes();
  // With icrnl off, a carriage return would not end the shell's read; it takes a line feed.
  term.Send("\n");
}

void TerminalRun::ExpectUserModesBack() {
  termios now = term.TerminalModes();
  EXPECT_TRUE(SameModes(now, userModes))
      << "now " << DescribeModes(now) << "\nwas " << DescribeModes(userModes);
}

void TerminalRun::ExpectRawInput() {
  termios now = term.TerminalModes();
  EXPECT_EQ(now.c_lflag & (ICANON | ECHO | ISIG), 0u) << DescribeModes(now);
}

bool TerminalRun::StillRunning() {
  // Pump also returns true when nothing arrives within the wait, so a quiet program counts as
  // running.
  return term.Pump(200ms);
}

bool TerminalRun::WaitForCount(int count) {
  return term.WaitForText(9, "Counting Lines : " + std::to_string(count), 32);
}
