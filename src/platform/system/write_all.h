// SPDX-License-Identifier: MIT
// One write of a whole byte string to a descriptor, as the terminal and
// standard output take it.
#pragma once

#include <string_view>

// Sends all of the bytes, retrying interrupted and short writes, waiting when
// the descriptor is non-blocking and full. Answers 0, or the errno of the
// write that failed (the rest is not sent).
int WriteAllBytes(int fd, std::string_view bytes);
