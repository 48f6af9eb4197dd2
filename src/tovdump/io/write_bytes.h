// SPDX-License-Identifier: MIT
// Every byte of a string to an open descriptor, with the failure in the
// system's words: the one way tovdump writes its outputs and reports.
#pragma once

#include <string_view>

#include "tovdump/base/failure.h"

// A failure's cause in the system's words ("No space left on device", "File
// too large"). A full non-blocking descriptor is a failure.
Failure WriteEveryByte(int fd, std::string_view bytes);
