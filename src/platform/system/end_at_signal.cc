// SPDX-License-Identifier: MIT
#include "platform/system/end_at_signal.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/system/removal_on_signal.h"

namespace {

// Room for the marker's first line and the end line after it.
constexpr std::size_t NamingRoom = 192;
constexpr std::size_t EndRoom = 80;

// Namespace scope because the ending signals' handler must reach them: the
// database watched and what its mark needs. Changed only with the ending
// signals held.
int gDatabase = -1;
char gAttribute[64];
int gMarker = -1;
char gNaming[NamingRoom];
std::size_t gNamingLength = 0;
volatile sig_atomic_t gWatching = 0;

// Appends the decimal digits of `number` at `at`: no formatting call is safe
// in a handler.
char* PutNumber(char* at, unsigned long long number) {
  char digits[24];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0);
  while (count > 0) *at++ = digits[--count];
  return at;
}

}  // namespace

void WatchEndAtSignal(const EndAtSignal& watched) {
  EndingSignalsHeld held;
  gWatching = 0;
  if (watched.markerNaming.size() > NamingRoom) return;
  if (watched.attribute != nullptr && std::strlen(watched.attribute) >= sizeof gAttribute) return;
  gDatabase = watched.database;
  gAttribute[0] = '\0';
  if (watched.attribute != nullptr) std::strcpy(gAttribute, watched.attribute);
  gMarker = watched.marker;
  watched.markerNaming.copy(gNaming, watched.markerNaming.size());
  gNamingLength = watched.markerNaming.size();
  gWatching = 1;
}

void ForgetEndAtSignal() {
  EndingSignalsHeld held;
  gWatching = 0;
}

void RecordEndAtSignal() {
  if (gWatching == 0) return;
  gWatching = 0;  // once
  int saved = errno;
  struct stat st {};
  if (::fsync(gDatabase) != 0 || ::fstat(gDatabase, &st) != 0) {
    errno = saved;
    return;
  }
  char line[NamingRoom + EndRoom];
  char* at = line;
  if (gMarker >= 0) {
    std::memcpy(at, gNaming, gNamingLength);
    at += gNamingLength;
  }
  std::memcpy(at, "ended ", 6);
  at = PutNumber(at + 6, static_cast<unsigned long long>(st.st_size));
  *at++ = ' ';
  at = PutNumber(at, static_cast<unsigned long long>(st.st_mtim.tv_sec));
  *at++ = ' ';
  at = PutNumber(at, static_cast<unsigned long long>(st.st_mtim.tv_nsec));
  if (gMarker >= 0) {
    *at++ = '\n';
    std::size_t length = static_cast<std::size_t>(at - line);
    if (::pwrite(gMarker, line, length, 0) == static_cast<ssize_t>(length)) ::fsync(gMarker);
  } else if (::fsetxattr(gDatabase, gAttribute, line, static_cast<std::size_t>(at - line), 0) ==
             0) {
    ::fsync(gDatabase);
  }
  errno = saved;
}
