// SPDX-License-Identifier: MIT
// An output held back until it is complete, for a destination that cannot be
// replaced in one step (standard output, a pipe, a device): the bytes are
// kept in memory up to a whole bank's source, then in a file with no name in
// the temporary folder ($TMPDIR, else /tmp), which vanishes with the process.
// Memory stays bounded for an output of any size, the file by the largest
// output a database can give (LargestOutput), and a refusal found at the end
// of the input still leaves nothing written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/file_system.h"
#include "platform/system/large_pages.h"
#include "tovdump/base/failure.h"

class OutputSpool {
 public:
  // Holds the bytes. Failures are not yet about anything: the output names itself.
  Failure Write(std::string_view bytes);
  // Everything held, in order, to the open descriptor `fd`.
  Failure CopyTo(int fd);

 private:
  // What is held in memory, in order, to `fd`.
  Failure WriteHeld(int fd);

  // In memory, in pieces of large pages: holding more never copies what is
  // already held, and filling them costs few page faults.
  std::vector<LargePageBlock> held_;
  std::size_t heldBytes_ = 0;
  OpenFile overflow_;
  std::size_t total_ = 0;  // bytes held so far
};
