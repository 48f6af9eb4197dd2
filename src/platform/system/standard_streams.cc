// SPDX-License-Identifier: MIT
#include "platform/system/standard_streams.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system/write_all.h"

bool FillMissingStandardStreams() {
  for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // The lower numbers are open by now, so the open takes this one.
    int opened = ::open("/dev/null", (fd == STDIN_FILENO ? O_WRONLY : O_RDONLY) | O_NOCTTY);
    if (opened != fd) {
      if (opened >= 0) ::close(opened);
      return false;
    }
  }
  return true;
}

// Output goes through WriteAllBytes, which waits while the descriptor is full. Input is polled
// with a zero timeout before its one-byte read, so an idle source gives Nothing instead of
// blocking. While a BrokenPipeIgnored lives, a vanished reader shows up as EPIPE.
int WriteStandardOutput(std::string_view bytes) {
  return WriteAllBytes(STDOUT_FILENO, bytes, WhenFull::Wait);
}

void WriteStandardError(std::string_view bytes) {
  WriteAllBytes(STDERR_FILENO, bytes, WhenFull::Wait);
}

InputByte TakeStandardInputByte(unsigned char& byte) {
  for (;;) {
    pollfd ready{STDIN_FILENO, POLLIN, 0};
    int n = ::poll(&ready, 1, 0);
    if (n < 0 && errno == EINTR) continue;
    // For a closed descriptor poll returns 1 with POLLNVAL set, so n alone would not show it.
    if (n < 0 || (ready.revents & POLLNVAL) != 0) return InputByte::End;  // no input at all
    if (n == 0) return InputByte::Nothing;
    ssize_t got = ::read(STDIN_FILENO, &byte, 1);
    if (got == 1) return InputByte::Byte;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return InputByte::Nothing;
    return InputByte::End;  // 0 at the end of the input; an unreadable input ends as well
  }
}

BrokenPipeIgnored::BrokenPipeIgnored() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ignored_ = ::sigaction(SIGPIPE, &ignore, &previous_) == 0;
}

BrokenPipeIgnored::~BrokenPipeIgnored() {
  // If the constructor's sigaction failed, nothing was replaced and there is nothing to put back.
  if (ignored_) ::sigaction(SIGPIPE, &previous_, nullptr);
}

// The errno of the library's failure is kept across these calls: the
// silence's own calls must not change what the caller reads after it.
StandardErrorSilenced::StandardErrorSilenced() {
  int kept = errno;
  saved_ = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved_ >= 0 && nowhere >= 0) {
    ::dup2(nowhere, STDERR_FILENO);
  } else if (saved_ >= 0) {
    ::close(saved_);
    saved_ = -1;
  }
  if (nowhere >= 0) ::close(nowhere);
  errno = kept;
}

StandardErrorSilenced::~StandardErrorSilenced() {
  int kept = errno;
  if (saved_ >= 0) {
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  errno = kept;
}
