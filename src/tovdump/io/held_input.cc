// SPDX-License-Identifier: MIT
#include "tovdump/io/held_input.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "platform/system/environment.h"
#include "platform/system/file_replacement.h"
#include "tovdump/io/write_bytes.h"
#include "tovdump/records/format_limits.h"

namespace {

// Copies the input block by block into an unnamed file, rewinds that and points input.fd at it.
// The descriptor still belongs to `held`, which must therefore stay open for as long as `input` is
// read. On a failure input.fd is left as it was, though bytes may already have been taken from it.
constexpr std::size_t BlockSize = 64 * 1024;

}  // namespace

Failure HoldPipedInput(InputFile& input, OpenFile& held) {
  FileResult created = CreateUnnamedFile(TemporaryFolder());
  if (created.Failed()) {
    return {input.name, std::string("cannot hold the input: ") + std::strerror(created.error)};
  }
  held = OpenFile(static_cast<int>(created.value));
  auto block = std::make_unique<char[]>(BlockSize);
  std::size_t total = 0;
  for (;;) {
    // One byte past the limit is read, to tell that there is more.
    std::size_t want = std::min(BlockSize, LargestHeldInput + 1 - total);
    // `total` is at most the limit here, so `want` is at least 1 and a result of 0 means the end
    // of the input.
    FileResult got = ReadFileBlock(input.fd, block.get(), want);
    if (got.Failed()) return {input.name, std::strerror(got.error)};
    if (got.value == 0) break;
    total += static_cast<std::size_t>(got.value);
    if (total > LargestHeldInput) {
      return {input.name, "larger than " + std::to_string(LargestHeldInput / (1024 * 1024)) +
                              " MiB, more than any database or question bank can hold"};
    }
    if (Failure unheld =
            WriteEveryByte(held.Descriptor(),
                           std::string_view(block.get(), static_cast<std::size_t>(got.value)))) {
      return {input.name, "cannot hold the input: " + unheld.Cause()};
    }
  }
  // The writes left the position at the end, where a reader would find nothing.
  FileResult rewound = SetFilePosition(held.Descriptor(), 0);
  if (rewound.Failed()) return {input.name, std::strerror(rewound.error)};
  input.fd = held.Descriptor();
  return {};
}
