// SPDX-License-Identifier: MIT
#include "tovdump/io/input_start.h"

#include <cstring>

// Looks at the head of an input without using it up: short reads are gathered until `count` bytes
// or the end, then the position returns to 0. The bytes gathered are enough to tell a database
// from a source.
Failure ReadStartOfInput(InputFile& input, std::size_t count, std::string& start) {
  start.assign(count, '\0');
  std::size_t fill = 0;
  while (fill < count) {
    FileResult got = ReadFileBlock(input.fd, start.data() + fill, count - fill);
    if (got.Failed()) return {input.name, std::strerror(got.error)};
    if (got.value == 0) break;
    fill += static_cast<std::size_t>(got.value);
  }
  start.resize(fill);
  FileResult rewound = SetFilePosition(input.fd, 0);
  if (rewound.Failed()) return {input.name, std::strerror(rewound.error)};
  return {};
}

bool StartsAsDatabase(std::string_view start) {
  return start.empty() || start[0] == '\0' || (start.size() >= 2 && start[0] == 1 && start[1] == 0);
}
