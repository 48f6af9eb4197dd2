// SPDX-License-Identifier: MIT
// Every byte of a string to an open descriptor, with the failure in the
// system's words: the one way tovdump writes its outputs and reports.
#pragma once

#include <string>
#include <string_view>

// The cause of a failure in the system's words ("No space left on device",
// "File too large"), or empty. A full non-blocking descriptor is a failure.
std::string WriteEveryByte(int fd, std::string_view bytes);
