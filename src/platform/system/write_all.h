// SPDX-License-Identifier: MIT
// One write of a whole byte string to a descriptor, through the file
// system's seam: the terminal, standard output and standard error, and every
// output of tovdump take it.
#pragma once

#include <string_view>

// What a write does when the descriptor is non-blocking and full.
enum class WhenFull {
  Wait,  // waits until it takes bytes again (the terminal, the screen's output)
  Fail,  // fails with EAGAIN like any other failed write
};

// Sends all of the bytes, retrying interrupted and short writes. Answers 0,
// or the errno of the write that failed (the rest is not sent); a write that
// takes nothing and says nothing is ENOSPC, the medium being full.
int WriteAllBytes(int fd, std::string_view bytes, WhenFull whenFull);
