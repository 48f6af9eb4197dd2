// SPDX-License-Identifier: MIT
#include "platform/terminal/frame_clock.h"

#include <time.h>

std::int64_t FrameClockNanoseconds() {
  // The coarse clock is read from memory the kernel shares with the process,
  // with no system call and no hardware counter: a few nanoseconds.
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}
