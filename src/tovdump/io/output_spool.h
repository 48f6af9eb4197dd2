// SPDX-License-Identifier: MIT
// An output held back until it is complete, for a destination that cannot be
// replaced in one step (standard output, a pipe, a device): the bytes are
// kept in memory up to a small bound, then in a file with no name in the
// temporary folder ($TMPDIR, else /tmp), which vanishes with the process.
// Memory stays bounded for an output of any size, and a refusal found at the
// end of the input still leaves nothing written.
#pragma once

#include <string>
#include <string_view>

#include "platform/system/file_system.h"
#include "tovdump/base/failure.h"

class OutputSpool {
 public:
  // Holds the bytes. Failures are not yet about anything: the output names itself.
  Failure Write(std::string_view bytes);
  // Everything held, in order, to the open descriptor `fd`.
  Failure CopyTo(int fd);

 private:
  std::string held_;
  OpenFile overflow_;
};
