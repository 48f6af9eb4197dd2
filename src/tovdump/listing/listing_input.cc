// SPDX-License-Identifier: MIT
#include "tovdump/listing/listing_input.h"

#include <cstring>

#include "platform/system/environment.h"
#include "platform/system/file_replacement.h"
#include "tovdump/io/write_bytes.h"

// Copies the input block by block into an unnamed temporary file, then makes `input` read from
// that copy. `held` owns the descriptor and must outlive the reads through `input`; until the last
// step succeeds, `input.fd` stays as it was.
std::string HoldPipedInput(InputFile& input, OpenFile& held) {
  FileResult created = CreateUnnamedFile(TemporaryFolder());
  if (created.Failed())
    return std::string("cannot hold the input: ") + std::strerror(created.error);
  held = OpenFile(static_cast<int>(created.value));
  char block[65536];
  for (;;) {
    FileResult got = ReadFileBlock(input.fd, block, sizeof block);
    if (got.Failed()) return std::strerror(got.error);
    if (got.value == 0) break;
    std::string failure = WriteEveryByte(
        held.Descriptor(), std::string_view(block, static_cast<std::size_t>(got.value)));
    if (!failure.empty()) return "cannot hold the input: " + failure;
  }
  // Writing left the position at the copy's end, where a reader would find nothing.
  FileResult rewound = SetFilePosition(held.Descriptor(), 0);
  if (rewound.Failed()) return std::strerror(rewound.error);
  input.fd = held.Descriptor();
  return {};
}

bool StartsAsDatabase(std::string_view start) {
  // The size test guards `start[1]`: a lone 01 byte is no database.
  return start.empty() || start[0] == '\0' || (start.size() >= 2 && start[0] == 1 && start[1] == 0);
}
