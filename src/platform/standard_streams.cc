/*
 * Writes bytes to standard output, takes standard input one byte at a time without waiting, and
 * turns SIGPIPE off and on again. Ignoring and restoring share the saved action and a flag, so a
 * restore with no ignore before it does nothing.
 */
#include "platform/standard_streams.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/write_all.h"

namespace {

struct sigaction gPreviousPipeAction {};
bool gPipeIgnored = false;

}  // namespace

void WriteStandardOutput(std::string_view bytes) {
  WriteAllBytes(STDOUT_FILENO, bytes);
}

InputByte TakeStandardInputByte(unsigned char& byte) {
  for (;;) {
    pollfd ready{STDIN_FILENO, POLLIN, 0};
    int n = ::poll(&ready, 1, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || (ready.revents & POLLNVAL) != 0) return InputByte::End;  // no input at all
    if (n == 0) return InputByte::Nothing;
    // A hang-up without data also gets here; the read then returns 0, which ends the input.
    ssize_t got = ::read(STDIN_FILENO, &byte, 1);
    if (got == 1) return InputByte::Byte;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return InputByte::Nothing;
    return InputByte::End;  // 0 at the end of the input; an unreadable input ends as well
  }
}

void IgnoreBrokenPipe() {
  // A second pass would save SIG_IGN as the earlier action and lose the real one.
  if (gPipeIgnored) return;
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  if (::sigaction(SIGPIPE, &ignore, &gPreviousPipeAction) == 0) gPipeIgnored = true;
}

void RestoreBrokenPipe() {
  if (!gPipeIgnored) return;
  ::sigaction(SIGPIPE, &gPreviousPipeAction, nullptr);
  gPipeIgnored = false;
}
