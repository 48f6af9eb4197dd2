// SPDX-License-Identifier: MIT
#include "platform/terminal/display_restore.h"

#include <unistd.h>

#include <atomic>
#include <cstdint>

namespace {

// Namespace scope because the signal handlers read them: where to write, and
// where the screen's cursor stands.
std::atomic<int> gDisplayFd{-1};                      // -1 while there is nothing to put back
std::atomic<std::uint32_t> gCursor{(1u << 16) | 1u};  // row << 16 | column
std::atomic<bool> gFullRedraw{false};

static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<std::uint32_t>::is_always_lock_free);
static_assert(std::atomic<bool>::is_always_lock_free);

// Appends the text of a small positive number; no library call.
char* PutNumber(char* at, unsigned n) {
  char digits[10];
  int length = 0;
  do {
    digits[length++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  while (length > 0) *at++ = digits[--length];
  return at;
}

char* PutText(char* at, const char* text) {
  while (*text != '\0') *at++ = *text++;
  return at;
}

void WriteBytes(int fd, const char* bytes, char* end) {
  while (bytes < end) {
    ssize_t put = ::write(fd, bytes, static_cast<std::size_t>(end - bytes));
    if (put <= 0) return;  // nothing more can be done from a signal handler
    bytes += put;
  }
}

}  // namespace

void WriteDisplayRestoreBytes() {
  int fd = gDisplayFd.load();
  if (fd < 0) return;
  std::uint32_t cursor = gCursor.load();
  char bytes[64];
  // A leading ESC ends any sequence a frame may have been cut off in.
  char* at = PutText(bytes, "\x1b[0m\x1b[?7h\x1b[");
  at = PutNumber(at, cursor >> 16);
  *at++ = ';';
  at = PutNumber(at, cursor & 0xFFFFu);
  at = PutText(at, "H\x1b[?25h");
  WriteBytes(fd, bytes, at);
}

void WriteDisplayResumeBytes() {
  int fd = gDisplayFd.load();
  if (fd < 0) return;
  char bytes[16];
  char* at = PutText(bytes, "\x1b[?25l\x1b[?7l");
  WriteBytes(fd, bytes, at);
}

void RequestFullRedraw() {
  gFullRedraw.store(true);
}

void NoteDisplayFrame(int fd, int row, int column) {
  gCursor.store((static_cast<std::uint32_t>(row) << 16) | static_cast<std::uint32_t>(column));
  gDisplayFd.store(fd);
}

void NoteDisplayRestored() {
  gDisplayFd.store(-1);
}

bool TakeFullRedrawRequest() {
  return gFullRedraw.exchange(false);
}
