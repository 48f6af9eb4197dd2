// SPDX-License-Identifier: MIT
#include "tovdump/io/held_input.h"

#include <cstring>
#include <string>

#include "platform/system/environment.h"
#include "platform/system/file_replacement.h"
#include "tovdump/io/write_bytes.h"

Failure HoldPipedInput(InputFile& input, OpenFile& held) {
  FileResult created = CreateUnnamedFile(TemporaryFolder());
  if (created.Failed()) {
    return {input.name, std::string("cannot hold the input: ") + std::strerror(created.error)};
  }
  held = OpenFile(static_cast<int>(created.value));
  char block[65536];
  for (;;) {
    FileResult got = ReadFileBlock(input.fd, block, sizeof block);
    if (got.Failed()) return {input.name, std::strerror(got.error)};
    if (got.value == 0) break;
    if (Failure unheld = WriteEveryByte(
            held.Descriptor(), std::string_view(block, static_cast<std::size_t>(got.value)))) {
      return {input.name, "cannot hold the input: " + unheld.Cause()};
    }
  }
  FileResult rewound = SetFilePosition(held.Descriptor(), 0);
  if (rewound.Failed()) return {input.name, std::strerror(rewound.error)};
  input.fd = held.Descriptor();
  return {};
}
