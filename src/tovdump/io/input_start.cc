// SPDX-License-Identifier: MIT
#include "tovdump/io/input_start.h"

std::string StartOfInput(InputFile& input, std::size_t count) {
  std::string start(count, '\0');
  std::size_t fill = 0;
  while (fill < count) {
    FileResult got = ReadFileBlock(input.fd, start.data() + fill, count - fill);
    if (got.Failed() || got.value == 0) break;
    fill += static_cast<std::size_t>(got.value);
  }
  start.resize(fill);
  SetFilePosition(input.fd, 0);
  return start;
}
