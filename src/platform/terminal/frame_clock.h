// SPDX-License-Identifier: MIT
// The clock that paces the display's frames: cheap enough to read after every
// screen operation, fine enough (a few milliseconds) for about 60 frames a second.
#pragma once

#include <cstdint>

// Monotonic time in nanoseconds, at the system's coarse resolution.
std::int64_t FrameClockNanoseconds();
